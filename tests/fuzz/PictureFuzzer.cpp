// PictureFuzzer: the context, the log (switched off: no file per input) and the manager
// live for the whole process; libFuzzer calls LoadPictureBytes once per input.
#include "tests/fuzz/PictureFuzzer.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/Log.h"
#include "app/WindowGL.h"
#include "platform/OffscreenContext.h"
#include "resources/TextureManager.h"
#include "tests/fuzz/FuzzScratch.h"

namespace {

struct Harness {
    OffscreenContext context;
    Log log;
    WindowGL window;
    TextureManager texManager;

    Harness() {
        EnterFuzzScratch();
        if (!context.Create(64, 64)) {
            std::fprintf(stderr, "no offscreen context: %s\n", context.error());
            std::abort();
        }
        log.enabled = false;
        window.hDC = &context;
        window.hRC = &context;
        window.width = 64;
        window.height = 64;
        texManager.log = &log;
        texManager.window = &window;
    }
};

} // namespace

int LoadPictureBytes(const uint8_t* data, size_t size, const char* ending, LoadedTexture* texture) {
    static Harness* harness = new Harness; // lives until the process ends
    const std::string name = std::string("fuzz.") + ending;
    WriteFuzzFile(name.c_str(), data, size);
    const int mode = static_cast<int>(size % 3); // TEX_NEAREST, TEX_LINEAR or TEX_MIPMAP
    const int result = harness->texManager.LoadTexture(name.c_str(), 0, mode, 1);
    TextureManager& texManager = harness->texManager;
    if (result == 0 && texManager.textures[0] != 0)
        std::abort(); // a failed load must leave the slot as it was
    if (texture) {
        *texture = LoadedTexture{};
        texture->mode = mode;
        texture->maxSide = texManager.MaxTextureSide();
        if (texManager.textures[0] != 0) {
            glBindTexture(GL_TEXTURE_2D, texManager.textures[0]);
            glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &texture->width);
            glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &texture->height);
        }
    }
    glDeleteTextures(1, &texManager.textures[0]);
    texManager.textures[0] = 0;
    return result;
}
