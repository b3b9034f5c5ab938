// vemtra_bench_frames: the cost of a fixed set of frames of each scene, printed as figures.
//
//   vemtra_bench_frames [--size 1024x768] [--scenes 1,2,3,4,5] [--frames 40]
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
// (LP_NUM_THREADS=0 makes llvmpipe rasterise in the calling thread). Run it in the run
// folder, like the capture tool. Not a test: nothing here passes or fails.
#include <sys/resource.h>

#include <GL/gl.h>

#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "app/shell/OffscreenDemo.h"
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

// Draws the frames at `times`; not inlined, so a profiler can name it.
__attribute__((noinline)) void MeasuredFrames(OffscreenDemo& demo, const std::vector<double>& times) {
    for (double t : times) {
        demo.Frame(t);
        glFinish();
        demo.Swap();
    }
}

} // namespace

int main(int argc, char** argv) {
    int width = 1024, height = 768, frames = 40;
    std::vector<int> scenes = {1, 2, 3, 4, 5};
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--size" && hasValue && std::sscanf(argv[++i], "%dx%d", &width, &height) == 2) {
        } else if (arg == "--frames" && hasValue && std::sscanf(argv[++i], "%d", &frames) == 1 &&
                   frames > 0) {
        } else if (arg == "--scenes" && hasValue) {
            scenes.clear();
            std::stringstream list(argv[++i]);
            for (std::string item; std::getline(list, item, ',');)
                if (const int s = std::atoi(item.c_str()); s >= 1 && s <= 5)
                    scenes.push_back(s);
        } else {
            std::fprintf(stderr, "usage: vemtra_bench_frames [--size WxH] [--scenes 1,2,...] [--frames n]\n");
            return 2;
        }
    }
    OffscreenDemo demo;
    if (!demo.Open(width, height, 1) || !demo.Start()) {
        std::fprintf(stderr, "vemtra_bench_frames: no offscreen demo (%s)\n", demo.error());
        return 1;
    }
    std::printf("%d x %d, %d frames per scene\n", width, height, frames);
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
        MeasuredFrames(demo, times);
        const double cpuMs = (CpuSeconds() - cpu) * 1000.0 / frames;
        const double wallMs = (WallSeconds() - wall) * 1000.0 / frames;
        std::printf("  scene %d  %7.2f ms CPU  %7.2f ms wall per frame  (%6.1f fps)\n", s, cpuMs, wallMs,
                    1000.0 / wallMs);
        std::fflush(stdout);
        t = span.to - step * 0.5 + kLeadStep;
    }
    demo.Stop();
    return 0;
}
