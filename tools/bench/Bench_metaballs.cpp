// vemtra_bench_metaballs: Polygonise per frame, the shared evaluation of CiMetaballs
// against the plain cube-by-cube form (the same surface, bit for bit), over two
// seconds of scene 2's ball motion. Vertices go to a counting sink, so the figures are
// the CPU work alone: wall time and the thread's CPU time per frame, each the median of
// several runs (see tools/common/BenchmarkRounds.h for --runs and --against).
#include <time.h>

#include <chrono>
#include <cstdio>

#include "scene/CiMetaballs.h"
#include "tools/common/BenchmarkRounds.h"

namespace {

const char* const kPlain = "cube by cube (reference)";
const char* const kShared = "shared corners and edges";
const char* const kPlainCpu = "cube by cube, thread CPU time";
const char* const kSharedCpu = "shared, thread CPU time";
const char* const kSpeedUp = "shared form, times as fast as cube by cube";
const char* const kCpuSpeedUp = "shared form, times as fast by CPU time";

long vertices = 0;
void CountVertex(void*, const float*, const float*) {
    ++vertices;
}

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec * 1e-6;
}

struct Cost {
    double wallMs = 0.0; // per frame
    double cpuMs = 0.0;
};

Cost PerFrame(CiMetaballs& balls, int frames) {
    vertices = 0;
    const double cpuStart = ThreadCpuMs();
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < frames; ++frame) {
        const float spin = frame * 16.0f * 0.025f;
        balls.Move(spin * 0.1f, spin * (1.0f / 11.0f), spin * (1.0f / 12.0f));
        balls.Polygonise(CountVertex, nullptr);
    }
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    return {elapsed.count() / frames, (ThreadCpuMs() - cpuStart) / frames};
}

void MeasureOnce() {
    const int frames = 120;
    CiMetaballs shared;
    shared.Create();
    CiMetaballs plain; // without Create: every cube on its own
    PerFrame(shared, 5);
    const Cost sharedCost = PerFrame(shared, frames);
    const long triangles = vertices / 3 / frames;
    const Cost plainCost = PerFrame(plain, frames);
    std::printf("Polygonise, 24^3 cubes, %d frames of scene 2 motion, %ld triangles per frame\n", frames,
                triangles);
    PrintFigure(kPlain, plainCost.wallMs, "ms per frame");
    PrintFigure(kShared, sharedCost.wallMs, "ms per frame");
    PrintFigure(kPlainCpu, plainCost.cpuMs, "ms per frame");
    PrintFigure(kSharedCpu, sharedCost.cpuMs, "ms per frame");
}

// An older build prints the two times alone: the speed-up is worked out here for both.
Figures ReadRun(const std::string& output) {
    Figures figures = ReadFigures(output);
    double plain = 0.0, shared = 0.0;
    if (FindFigure(figures, kPlain, plain) && FindFigure(figures, kShared, shared) && shared > 0.0)
        figures.push_back({kSpeedUp, plain / shared, "x"});
    if (FindFigure(figures, kPlainCpu, plain) && FindFigure(figures, kSharedCpu, shared) && shared > 0.0)
        figures.push_back({kCpuSpeedUp, plain / shared, "x"});
    return figures;
}

} // namespace

int main(int argc, char** argv) {
    BenchmarkRounds rounds;
    if (!ParseBenchmarkRounds(argc, argv, rounds))
        return 2;
    if (rounds.once) {
        MeasureOnce();
        return 0;
    }
    rounds.tool = "tools/bench/vemtra_bench_metaballs";
    rounds.read = ReadRun;
    return RunBenchmarkRounds(rounds);
}
