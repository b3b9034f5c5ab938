// vemtra_bench_frames: what a fixed set of frames of each scene costs, printed as figures.
//
//   vemtra_bench_frames [--size 1024x768] [--scenes 1,2,3,4,5] [--frames 40] [--fragments] [--limit]
//                       [--runs 5] [--against OTHER_BUILD_FOLDER] [--once]
//
// The real start-up and frame routines on an offscreen context; the lead-up to each
// scene is drawn at a coarse step (the camera's shot clocks add up the frame deltas,
// so they stay on time), then `frames` frames spread evenly over the scene are drawn,
// each finished with glFinish and swapped. Per scene it prints the frame rate, the CPU
// time of every thread of the process per frame, and the CPU time of the main thread
// per frame (the thread that issues the OpenGL calls: on a machine with a GPU that is
// what a frame costs), split into the demo's own code and the driver's work on that
// thread. The demo's part is measured by the same frames in a second process with no
// OpenGL context current, where every OpenGL call returns at once: what is left is the
// demo's own code. The driver's part is the difference. Each of the three is also told
// for the median frame: the first frame that draws with a new combination of state
// makes the driver compile code for it (llvmpipe compiles its vertex programs anew in
// every process), a cost of a few frames that the mean spreads over all of them.
//
// Each figure is the median of several runs, each a process of its own; --against runs
// another build's copy in the same rounds, alternating with this one (see
// tools/common/BenchmarkRounds.h). --once measures once, in this process: for
// profilers, whose measured frames are drawn inside MeasuredFrames:
//
//   LP_NUM_THREADS=0 valgrind --tool=callgrind --collect-atstart=no
//       --toggle-collect='*MeasuredFrames*' ../tools/bench/vemtra_bench_frames --once --scenes 1
//   (one command line)
//
// (LP_NUM_THREADS=0 makes llvmpipe rasterise in the calling thread).
//
// --fragments counts the fragments each scene's frames write (an occlusion query around
// each frame, in a process of its own so that the times stay plain: every fragment that
// passes the depth test, blended or not) and prints them per pixel of the frame: how
// many times the scene covers the screen.
// --limit measures, after the scenes, each scene's limit: frames of the same size that
// clear the screen and cover it once with the texture most of the scene's pixels
// sample (mipmapped where it is), finished and swapped like the scene's; and the cost
// of each further blended layer over the whole screen. With the fragments (--limit
// counts them too) the fill floor of a scene follows: the one pass plus a blended layer
// for every further covering of the screen, and the scene's frame time against it.
//
// Run it in the run folder, like the capture tool. Not a test: nothing here passes or
// fails.
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <EGL/egl.h>
#define GL_GLEXT_PROTOTYPES // the occlusion query of --fragments (the demo itself draws with OpenGL 1.1)
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/shell/OffscreenDemo.h"
#include "resources/TextureManager.h"
#include "resources/TextureSlots.h"
#include "scenes/DemoState.h"
#include "scenes/DemoTimeline.h"
#include "tools/common/BenchmarkRounds.h"

namespace {

constexpr double kLeadStep = 100.0; // ms between frames of the lead-up
constexpr int kSceneCount = 5;

struct SceneSpan {
    double from, to;
};
const SceneSpan kSpans[kSceneCount] = {{kScene1Start, kScene2Start},
                                       {kScene2Start, kScene3Start},
                                       {kScene3Start, kScene4Start},
                                       {kScene4Start, kScene5Start},
                                       {kScene5Start, kTimelineEnd}};

// The texture most of each scene's pixels sample: the water layers, the sphere-mapped
// blobs, the greetings columns, the cave's rock, the nebula sky ahead.
const int kLimitTextures[kSceneCount] = {kWaterSlot, kEnvironmentSlot, kGreetingsSlot, kCaveRockSlot,
                                         kNebulaSkySlot + kSkyAhead};
constexpr int kFurtherLayers = 4; // blended layers over the one pass, for the cost of one

// How the frames of a process are drawn.
enum class Pass {
    Timed,     // plain frames, timed
    DemoCode,  // no context current: the demo's own code alone
    Fragments, // each frame inside an occlusion query
};

struct Options {
    int width = 1024, height = 768, frames = 40;
    bool fragments = false, limit = false;
    std::vector<int> scenes = {1, 2, 3, 4, 5};
    Pass pass = Pass::Timed;
};

double ProcessCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-3;
}

double ClockMs(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return now.tv_sec * 1e3 + now.tv_nsec * 1e-6;
}

double ThreadCpuMs() {
    return ClockMs(CLOCK_THREAD_CPUTIME_ID);
}

double WallMs() {
    return ClockMs(CLOCK_MONOTONIC);
}

std::string SceneLabel(int scene, const char* what) {
    return "scene " + std::to_string(scene) + " " + what;
}

// Prints a scene's figure and keeps it in `figures`.
void PrintSceneFigure(int scene, const char* what, double value, const char* unit, Figures& figures) {
    const std::string label = SceneLabel(scene, what);
    PrintFigure(label.c_str(), value, unit);
    figures.push_back({label, value, unit});
}

// Draws the frames at `times`; not inlined, so a profiler can name it. With a query,
// adds up the fragments they write. With no context current (the demo's code alone)
// there is nothing to finish or swap.
__attribute__((noinline)) void MeasuredFrames(OffscreenDemo& demo, const std::vector<double>& times,
                                              Pass pass, GLuint query, double& fragments,
                                              std::vector<double>& frameMs) {
    frameMs.clear();
    for (double t : times) {
        const double start = ThreadCpuMs();
        if (query)
            glBeginQuery(GL_SAMPLES_PASSED, query);
        demo.Frame(t);
        if (pass == Pass::DemoCode) {
            frameMs.push_back(ThreadCpuMs() - start);
            continue;
        }
        if (query) {
            glEndQuery(GL_SAMPLES_PASSED);
            GLuint passed = 0;
            glGetQueryObjectuiv(query, GL_QUERY_RESULT, &passed);
            fragments += passed;
        }
        glFinish();
        demo.Swap();
        frameMs.push_back(ThreadCpuMs() - start);
    }
}

double MedianOf(std::vector<double> values) {
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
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
    const double start = WallMs();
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
    const double ms = (WallMs() - start) / frames;
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
    return ms;
}

// Makes no context current: every OpenGL call of this thread then returns at once.
void ReleaseContext() {
    const EGLDisplay display = eglGetCurrentDisplay();
    if (display != EGL_NO_DISPLAY)
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

// Per scene: the frame rate, the CPU time of all threads and of the main thread per
// frame (Timed); the main thread's CPU time per frame with no context (DemoCode); the
// fragments per pixel (Fragments). With --limit in a timed pass, each scene's one pass
// and further layer as well.
int DrawScenes(const Options& options, Figures& figures) {
    OffscreenDemo demo;
    if (!demo.Open(options.width, options.height, 1) || !demo.Start()) {
        std::fprintf(stderr, "vemtra_bench_frames: no offscreen demo (%s)\n", demo.error());
        return 1;
    }
    GLuint query = 0;
    if (options.pass == Pass::Fragments)
        glGenQueries(1, &query);
    if (options.pass == Pass::DemoCode)
        ReleaseContext();
    std::vector<double> frameMs;
    frameMs.reserve(static_cast<size_t>(options.frames));
    double t = 0.0;
    for (int s : options.scenes) {
        const SceneSpan span = kSpans[s - 1];
        for (; t + kLeadStep < span.from; t += kLeadStep)
            demo.Frame(t);
        std::vector<double> times;
        const double step = (span.to - span.from) / options.frames;
        for (int k = 0; k < options.frames; ++k)
            times.push_back(span.from + (k + 0.5) * step);
        const double process = ProcessCpuMs(), thread = ThreadCpuMs(), wall = WallMs();
        double fragments = 0.0;
        MeasuredFrames(demo, times, options.pass, query, fragments, frameMs);
        const double threadMs = (ThreadCpuMs() - thread) / options.frames;
        const double processMs = (ProcessCpuMs() - process) / options.frames;
        const double wallMs = (WallMs() - wall) / options.frames;
        switch (options.pass) {
        case Pass::Timed:
            PrintSceneFigure(s, "frame rate", 1000.0 / wallMs, "fps", figures);
            PrintSceneFigure(s, "CPU of all threads per frame", processMs, "ms", figures);
            PrintSceneFigure(s, "main thread CPU per frame", threadMs, "ms", figures);
            PrintSceneFigure(s, "main thread CPU, median frame", MedianOf(frameMs), "ms", figures);
            break;
        case Pass::DemoCode:
            PrintSceneFigure(s, "demo code per frame", threadMs, "ms", figures);
            PrintSceneFigure(s, "demo code, median frame", MedianOf(frameMs), "ms", figures);
            break;
        case Pass::Fragments:
            PrintSceneFigure(s, "fragments per pixel",
                             fragments / options.frames /
                                 (static_cast<double>(options.width) * options.height),
                             "x", figures);
            break;
        }
        std::fflush(stdout);
        t = span.to - step * 0.5 + kLeadStep;
    }
    if (options.pass == Pass::Timed && options.limit)
        for (int s : options.scenes) {
            const GLuint texture = objects.texManager->textures[kLimitTextures[s - 1]];
            const double onePass = PlainFramesMs(demo, texture, 0, options.frames);
            const double layered = PlainFramesMs(demo, texture, kFurtherLayers, options.frames);
            PrintSceneFigure(s, "limit: one pass", onePass, "ms", figures);
            PrintSceneFigure(s, "limit: each further blended layer", (layered - onePass) / kFurtherLayers,
                             "ms", figures);
        }
    if (query)
        glDeleteQueries(1, &query);
    demo.Stop(); // makes the context current again for the shut-down
    return 0;
}

std::string ThisProgram() {
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
}

// The figures of a pass drawn by this program in a process of its own; the command
// line is made of the parsed options alone.
Figures PassFigures(const Options& options, const char* pass) {
    std::string command = "'" + ThisProgram() + "' --pass " + pass + " --size " +
                          std::to_string(options.width) + "x" + std::to_string(options.height) +
                          " --frames " + std::to_string(options.frames) + " --scenes ";
    for (size_t i = 0; i < options.scenes.size(); ++i)
        command += (i ? "," : "") + std::to_string(options.scenes[i]);
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe))
            output += buffer;
        ::pclose(pipe);
    }
    return ReadFigures(output);
}

double SceneFigure(const Figures& figures, int scene, const char* what) {
    double value = -1.0;
    FindFigure(figures, SceneLabel(scene, what), value);
    return value;
}

// One run: the timed frames here, the demo's code and the fragments in processes of
// their own, and what follows from them.
int MeasureOnce(const Options& options) {
    Figures derived;
    std::printf("%d x %d, %d frames per scene\n", options.width, options.height, options.frames);
    std::fflush(stdout);
    Figures timed;
    if (const int result = DrawScenes(options, timed); result != 0)
        return result;
    const Figures demoCode = PassFigures(options, "demo-code");
    const Figures fragments =
        options.fragments || options.limit ? PassFigures(options, "fragments") : Figures();
    for (int s : options.scenes) {
        const double mainThread = SceneFigure(timed, s, "main thread CPU per frame");
        const double demo = SceneFigure(demoCode, s, "demo code per frame");
        if (demo >= 0.0) {
            PrintSceneFigure(s, "main thread: demo code per frame", demo, "ms", derived);
            PrintSceneFigure(s, "main thread: driver per frame", mainThread - demo, "ms", derived);
        }
        const double mainMedian = SceneFigure(timed, s, "main thread CPU, median frame");
        const double demoMedian = SceneFigure(demoCode, s, "demo code, median frame");
        if (mainMedian >= 0.0 && demoMedian >= 0.0) {
            PrintSceneFigure(s, "median frame: demo code", demoMedian, "ms", derived);
            PrintSceneFigure(s, "median frame: driver", mainMedian - demoMedian, "ms", derived);
        }
        const double perPixel = SceneFigure(fragments, s, "fragments per pixel");
        if (perPixel >= 0.0)
            PrintSceneFigure(s, "fragments per pixel", perPixel, "x", derived);
        const double onePass = SceneFigure(timed, s, "limit: one pass");
        const double layer = SceneFigure(timed, s, "limit: each further blended layer");
        const double fps = SceneFigure(timed, s, "frame rate");
        if (options.limit && perPixel > 0.0 && onePass > 0.0 && fps > 0.0) {
            const double floorMs = onePass + (perPixel - 1.0) * layer;
            PrintSceneFigure(s, "fill floor (its fragments as layers)", 1000.0 / floorMs, "fps", derived);
            PrintSceneFigure(s, "frame time over the fill floor", (1000.0 / fps) / floorMs, "x", derived);
        }
    }
    return 0;
}

bool ParseOptions(const std::vector<std::string>& arguments, Options& options) {
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        const char* value = hasValue ? arguments[i + 1].c_str() : "";
        if (arg == "--size" && hasValue &&
            std::sscanf(value, "%dx%d", &options.width, &options.height) == 2 && options.width > 0 &&
            options.height > 0) {
            ++i;
        } else if (arg == "--frames" && hasValue && std::sscanf(value, "%d", &options.frames) == 1 &&
                   options.frames > 0) {
            ++i;
        } else if (arg == "--fragments") {
            options.fragments = true;
        } else if (arg == "--limit") {
            options.limit = true;
        } else if (arg == "--scenes" && hasValue) {
            options.scenes.clear();
            std::stringstream list(arguments[++i]);
            for (std::string item; std::getline(list, item, ',');)
                if (const int s = std::atoi(item.c_str()); s >= 1 && s <= kSceneCount)
                    options.scenes.push_back(s);
        } else if (arg == "--pass" && hasValue &&
                   (arguments[i + 1] == "demo-code" || arguments[i + 1] == "fragments")) {
            options.pass = arguments[++i] == "demo-code" ? Pass::DemoCode : Pass::Fragments;
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    BenchmarkRounds rounds;
    rounds.tool = "tools/bench/vemtra_bench_frames";
    rounds.inRunFolder = true;
    Options options;
    if (!ParseBenchmarkRounds(argc, argv, rounds) || !ParseOptions(rounds.arguments, options)) {
        std::fprintf(stderr, "usage: vemtra_bench_frames [--size WxH] [--scenes 1,2,...] [--frames n] "
                             "[--fragments] [--limit]\n"
                             "                           [--runs n] [--against build-folder] [--once]\n");
        return 2;
    }
    if (options.pass != Pass::Timed) {
        Figures figures;
        return DrawScenes(options, figures);
    }
    if (rounds.once)
        return MeasureOnce(options);
    return RunBenchmarkRounds(rounds);
}
