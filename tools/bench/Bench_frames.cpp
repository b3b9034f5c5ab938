// vemtra_bench_frames: the cost of a fixed set of frames of each scene, printed as figures.
//
//   vemtra_bench_frames [--size 1024x768] [--scenes 1,2,3,4,5] [--frames 40] [--fragments] [--limit]
//
// The real start-up and frame routines on an offscreen context; the lead-up to each
// scene is drawn at a coarse step (the camera's shot clocks add up the frame deltas,
// so they stay on time), then `frames` frames spread evenly over the scene are drawn,
// each finished with glFinish. Prints the CPU time (getrusage, every thread of the
// process) and the wall time per measured frame. The measured frames are drawn inside
// MeasuredFrames, so a profiler can collect them alone:
//
//   LP_NUM_THREADS=0 valgrind --tool=callgrind --collect-atstart=no
//       --toggle-collect='*MeasuredFrames*' ../tools/vemtra_bench_frames --scenes 1
//   (one command line)
//
// (LP_NUM_THREADS=0 makes llvmpipe rasterise in the calling thread).
//
// --fragments counts the fragments each measured frame writes (an occlusion query
// around it: every fragment that passes the depth test, blended or not) and prints
// them per pixel of the frame: how many times the scene covers the screen. The query
// costs a little, so the frame times of that run are not the plain ones.
// --limit measures, after the scenes, each scene's limit: frames of the same size that
// clear the screen and cover it once with the texture most of the scene's pixels
// sample (mipmapped where it is), finished and swapped like the scene's; and the cost
// of each further blended layer over the whole screen. With --fragments too, the
// floor of a scene's own fragments follows: the one pass plus a blended layer for
// every further covering of the screen.
//
// Run it in the run folder, like the capture tool. Not a test: nothing here passes or
// fails.
#include <sys/resource.h>

#define GL_GLEXT_PROTOTYPES // the occlusion query of --fragments (the demo itself draws with OpenGL 1.1)
#include <GL/gl.h>
#include <GL/glext.h>

#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "app/shell/OffscreenDemo.h"
#include "resources/TextureManager.h"
#include "resources/TextureSlots.h"
#include "scenes/DemoState.h"
#include "scenes/DemoTimeline.h"

namespace {

constexpr double kLeadStep = 100.0; // ms between frames of the lead-up

struct SceneSpan {
    double from, to;
};
const SceneSpan kSpans[] = {{kScene1Start, kScene2Start},
                            {kScene2Start, kScene3Start},
                            {kScene3Start, kScene4Start},
                            {kScene4Start, kScene5Start},
                            {kScene5Start, kTimelineEnd}};

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The texture most of each scene's pixels sample: the water layers, the sphere-mapped
// blobs, the greetings columns, the cave's rock, the nebula sky ahead.
const int kLimitTextures[] = {kWaterSlot, kEnvironmentSlot, kGreetingsSlot, kCaveRockSlot,
                              kNebulaSkySlot + kSkyAhead};
constexpr int kFurtherLayers = 4; // blended layers over the one pass, for the cost of one

// Draws the frames at `times`; not inlined, so a profiler can name it. With a query,
// adds up the fragments they write.
__attribute__((noinline)) void MeasuredFrames(OffscreenDemo& demo, const std::vector<double>& times,
                                              GLuint query, double& fragments) {
    for (double t : times) {
        if (query)
            glBeginQuery(GL_SAMPLES_PASSED, query);
        demo.Frame(t);
        if (query) {
            glEndQuery(GL_SAMPLES_PASSED);
            GLuint passed = 0;
            glGetQueryObjectuiv(query, GL_QUERY_RESULT, &passed);
            fragments += passed;
        }
        glFinish();
        demo.Swap();
    }
}

void DrawScreenQuad() {
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(-1.0f, -1.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(1.0f, -1.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(1.0f, 1.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(-1.0f, 1.0f);
    glEnd();
}

// Wall milliseconds per frame of `frames` frames that clear the screen, cover it once
// with `texture` and then `layers` times more, blended; each finished and swapped.
double PlainFramesMs(OffscreenDemo& demo, GLuint texture, int layers, int frames) {
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    for (GLenum capability : {GL_DEPTH_TEST, GL_BLEND, GL_LIGHTING, GL_FOG, GL_ALPHA_TEST, GL_STENCIL_TEST,
                              GL_CULL_FACE, GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T})
        glDisable(capability);
    glViewport(0, 0, demo.width(), demo.height());
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const double start = WallSeconds();
    for (int i = 0; i < frames; ++i) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_BLEND);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        DrawScreenQuad();
        glEnable(GL_BLEND);
        glColor4f(1.0f, 1.0f, 1.0f, 0.5f);
        for (int layer = 0; layer < layers; ++layer)
            DrawScreenQuad();
        glFinish();
        demo.Swap();
    }
    const double ms = (WallSeconds() - start) * 1000.0 / frames;
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    int width = 1024, height = 768, frames = 40;
    bool countFragments = false, limit = false;
    std::vector<int> scenes = {1, 2, 3, 4, 5};
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--size" && hasValue && std::sscanf(argv[++i], "%dx%d", &width, &height) == 2) {
        } else if (arg == "--frames" && hasValue && std::sscanf(argv[++i], "%d", &frames) == 1 &&
                   frames > 0) {
        } else if (arg == "--fragments") {
            countFragments = true;
        } else if (arg == "--limit") {
            limit = true;
        } else if (arg == "--scenes" && hasValue) {
            scenes.clear();
            std::stringstream list(argv[++i]);
            for (std::string item; std::getline(list, item, ',');)
                if (const int s = std::atoi(item.c_str()); s >= 1 && s <= 5)
                    scenes.push_back(s);
        } else {
            std::fprintf(stderr, "usage: vemtra_bench_frames [--size WxH] [--scenes 1,2,...] [--frames n] "
                                 "[--fragments] [--limit]\n");
            return 2;
        }
    }
    OffscreenDemo demo;
    if (!demo.Open(width, height, 1) || !demo.Start()) {
        std::fprintf(stderr, "vemtra_bench_frames: no offscreen demo (%s)\n", demo.error());
        return 1;
    }
    std::printf("%d x %d, %d frames per scene%s\n", width, height, frames,
                countFragments ? ", fragments counted (the times include the query)" : "");
    GLuint query = 0;
    if (countFragments)
        glGenQueries(1, &query);
    double fragmentsPerPixel[5] = {};
    double t = 0.0;
    for (int s : scenes) {
        const SceneSpan span = kSpans[s - 1];
        for (; t + kLeadStep < span.from; t += kLeadStep)
            demo.Frame(t);
        std::vector<double> times;
        const double step = (span.to - span.from) / frames;
        for (int k = 0; k < frames; ++k)
            times.push_back(span.from + (k + 0.5) * step);
        const double cpu = CpuSeconds(), wall = WallSeconds();
        double fragments = 0.0;
        MeasuredFrames(demo, times, query, fragments);
        const double cpuMs = (CpuSeconds() - cpu) * 1000.0 / frames;
        const double wallMs = (WallSeconds() - wall) * 1000.0 / frames;
        std::printf("  scene %d  %7.2f ms CPU  %7.2f ms wall per frame  (%6.1f fps)", s, cpuMs, wallMs,
                    1000.0 / wallMs);
        if (query) {
            fragmentsPerPixel[s - 1] = fragments / frames / (static_cast<double>(width) * height);
            std::printf("  %5.2f fragments per pixel", fragmentsPerPixel[s - 1]);
        }
        std::printf("\n");
        std::fflush(stdout);
        t = span.to - step * 0.5 + kLeadStep;
    }
    if (limit) {
        std::printf("Limits: the screen cleared and covered once with the scene's main texture\n");
        for (int s : scenes) {
            const GLuint texture = objects.textureManager->textures[kLimitTextures[s - 1]];
            const double onePass = PlainFramesMs(demo, texture, 0, frames);
            const double layered = PlainFramesMs(demo, texture, kFurtherLayers, frames);
            const double layer = (layered - onePass) / kFurtherLayers;
            std::printf("  scene %d  one pass %6.2f ms (%6.1f fps)  each further blended layer %5.2f ms", s,
                        onePass, 1000.0 / onePass, layer);
            if (query && fragmentsPerPixel[s - 1] > 0.0) {
                const double floor = onePass + (fragmentsPerPixel[s - 1] - 1.0) * layer;
                std::printf("  its fragments as layers %6.2f ms (%6.1f fps)", floor, 1000.0 / floor);
            }
            std::printf("\n");
        }
    }
    if (query)
        glDeleteQueries(1, &query);
    demo.Stop();
    return 0;
}
