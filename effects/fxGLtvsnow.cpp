// fxGLtvsnow: the noise buffer, its texture and the snow quad.
#include "effects/fxGLtvsnow.h"

#include <GL/gl.h>

#include <new>

#include "app/Log.h"
#include "platform/DemoRandom.h"
#include "resources/TextureManager.h"

namespace {

constexpr size_t kBufferBytes = static_cast<size_t>(fxGLtvsnow::kSize) * fxGLtvsnow::kSize * 3;

} // namespace

fxGLtvsnow::fxGLtvsnow() {
    SeedDemoRandomFromTime();
}

fxGLtvsnow::~fxGLtvsnow() {
    if (log)
        log->Message("FXGL: Deleting Effect 'fxGLtvsnow'");
}

void fxGLtvsnow::Create() {
    if (log)
        log->Message("FXGL: Creating Effect 'fxGLtvsnow'");
    try {
        pSnowBuffer.resize(kBufferBytes);
    } catch (const std::bad_alloc&) {
        if (log)
            log->Message("FXGL: Unable to Create pSnowBuffer");
        throw; // running out of memory ends start-up
    }
    glEnable(GL_TEXTURE_2D);
    GLuint name = 0;
    glGenTextures(1, &name);
    if (texManager)
        texManager->textures[kTvSnowSlot] = name;
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, kSize, kSize, 0, GL_RGB, GL_UNSIGNED_BYTE, pSnowBuffer.data());
    if (log)
        log->Message("FXGL: 'fxGLtvsnow' applied to Texture -> [%i] [%i, %i] TEX_LINEAR", kTvSnowSlot, kSize,
                     kSize);
    FillNoise();
}

// Grey levels (random * 300) / 32768 cut to eight bits: 256 to 299 wrap to 0 to 43,
// so the darkest levels come twice as often (the snow's look). Without a buffer there
// is nothing to fill.
void fxGLtvsnow::FillNoise() {
    if (pSnowBuffer.empty())
        return;
    uint32_t state = DemoRandomState();
    unsigned char* pixel = pSnowBuffer.data();
    unsigned char* const end = pixel + pSnowBuffer.size();
    for (; pixel != end; pixel += 3) {
        const unsigned char grey = static_cast<unsigned char>((NextDemoRandom(state) * 300) / 32768);
        pixel[0] = grey;
        pixel[1] = grey;
        pixel[2] = grey;
    }
    SetDemoRandomState(state);
}

void fxGLtvsnow::Draw() {
    FillNoise();
    glLoadIdentity();
    End2D();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texManager ? texManager->textures[kTvSnowSlot] : 0);
    // Without a buffer the texture keeps its last contents (the snow stands still).
    if (!pSnowBuffer.empty()) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kSize, kSize, GL_RGB, GL_UNSIGNED_BYTE, pSnowBuffer.data());
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBegin(GL_QUADS);
    glTexCoord2i(0, 0);
    glVertex3f(-1.0f, -1.0f, -1.81f);
    glTexCoord2i(0, 1);
    glVertex3f(-1.0f, 1.0f, -1.81f);
    glTexCoord2i(1, 1);
    glVertex3f(1.0f, 1.0f, -1.81f);
    glTexCoord2i(1, 0);
    glVertex3f(1.0f, -1.0f, -1.81f);
    glEnd();
}
