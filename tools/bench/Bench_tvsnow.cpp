// TV snow per frame: FillNoise alone, and the whole Draw (noise, upload of 768 KB with
// glTexSubImage2D, the quad) finished with glFinish, in an offscreen context.
#include <GL/gl.h>

#include <chrono>
#include <cstdio>

#include "effects/fxGLtvsnow.h"
#include "platform/OffscreenContext.h"
#include "scenes/ObjectWiring.h"
#include "resources/TextureManager.h"

namespace {

template <typename F> double MillisecondsPer(int count, F&& work) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i)
        work();
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / count;
}

} // namespace

int main() {
    OffscreenContext context;
    if (!context.Create(640, 480)) {
        std::fprintf(stderr, "no offscreen context: %s\n", context.error());
        return 1;
    }
    TextureManager texManager;
    fxGLtvsnow snow;
    HandWiring(snow, ObjectWiring{nullptr, &texManager, 640, 480}); // no log
    snow.Create();
    glColor4f(1, 1, 1, 0.5f);
    const int frames = 200;
    const double fill = MillisecondsPer(frames, [&] { snow.FillNoise(); });
    snow.Draw();
    glFinish();
    const double draw = MillisecondsPer(frames, [&] {
        snow.Draw();
        glFinish();
    });
    std::printf("TV snow, 512 x 512, %d frames (%s)\n", frames, glGetString(GL_RENDERER));
    std::printf("  FillNoise:                      %7.3f ms per frame\n", fill);
    std::printf("  Draw (noise + upload + quad):   %7.3f ms per frame\n", draw);
    return 0;
}
