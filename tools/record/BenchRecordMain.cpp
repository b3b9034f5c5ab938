// vemtra_bench_record: how much recording costs on top of drawing the demo.
//
//   vemtra_bench_record [--from MS] [--to MS] [--fps N] [--runs N] [--against BUILD_FOLDER]
//
// Run it in the run folder. For 1280x720 and 1920x1080 it draws the span twice through
// the recorder: once drawing only, once recording a file (removed afterwards). It prints frames per second of
// both, where the recording's time goes (rendering, read-back and waiting on the main thread; conversion and
// encoding on the encoder thread), the recording's speed and CPU time against rendering alone, and the
// time a recording of the whole demo at that size would take on this machine, estimated from the span's
// frames and the start-up. The figures are medians of several runs, each in a process of its own, beside
// another build's (tools/common/BenchmarkRounds.h).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "RecordOptions.h"
#include "Recorder.h"
#include "tools/common/BenchmarkRounds.h"

namespace {

bool RunOnce(const RecordOptions& options, bool renderOnly, RecordStats& stats) {
    Recorder recorder(options);
    recorder.renderOnly = renderOnly;
    std::string error;
    if (!recorder.Run(error)) {
        std::fprintf(stderr, "vemtra_bench_record: %s\n", error.c_str());
        return false;
    }
    stats = recorder.stats();
    return true;
}

double Share(double part, double whole) {
    return whole > 0.0 ? 100.0 * part / whole : 0.0;
}

} // namespace

// The figures of a run of this build or an older one, read from the lines both print:
// per size the CPU time per frame drawing alone and recording, and the difference.
Figures ReadRun(const std::string& output) {
    Figures figures = ReadFigures(output);
    for (const char* size : {"1280x720", "1920x1080"}) {
        const size_t block = output.find(std::string(size) + ": rendering alone");
        const size_t line = block == std::string::npos ? block : output.find("CPU time per frame:", block);
        double alone = 0.0, recording = 0.0;
        if (line == std::string::npos ||
            std::sscanf(output.c_str() + line, "CPU time per frame: rendering alone %lf ms, recording %lf ms",
                        &alone, &recording) != 2 ||
            alone <= 0.0)
            continue;
        const std::string name = size;
        figures.push_back({name + " CPU per frame, drawing alone", alone, "ms"});
        figures.push_back({name + " CPU per frame, recording", recording, "ms"});
        figures.push_back(
            {name + " recording's extra CPU per frame", 100.0 * (recording / alone - 1.0), "%"});
    }
    return figures;
}

int main(int argc, char** argv) {
    BenchmarkRounds rounds;
    if (!ParseBenchmarkRounds(argc, argv, rounds))
        return 2;
    if (!rounds.once) {
        rounds.tool = "tools/vemtra_bench_record";
        rounds.inRunFolder = true;
        rounds.read = ReadRun;
        return RunBenchmarkRounds(rounds);
    }
    RecordOptions base;
    base.fromMs = 1000;
    base.toMs = 3000;
    for (size_t i = 0; i + 1 < rounds.arguments.size(); i += 2) {
        const std::string name = rounds.arguments[i];
        const long value = std::atol(rounds.arguments[i + 1].c_str());
        if (name == "--from")
            base.fromMs = value;
        else if (name == "--to")
            base.toMs = value;
        else if (name == "--fps")
            base.fps = static_cast<int>(value);
    }
    base.out = "/tmp/vemtra_bench_record.mp4";
    setvbuf(stdout, nullptr, _IOLBF, 0); // each figure as soon as it is measured
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    std::printf("span %lld-%lld ms at %d fps (frames before the span drawn, not counted)\n",
                static_cast<long long>(base.fromMs), static_cast<long long>(base.toMs), base.fps);
    const int sizes[][2] = {{1280, 720}, {1920, 1080}};
    for (const auto& size : sizes) {
        RecordOptions options = base;
        options.width = size[0];
        options.height = size[1];
        RecordStats alone, recording;
        if (!RunOnce(options, true, alone) || !RunOnce(options, false, recording))
            return 1;
        std::remove(options.out.c_str());
        const double aloneFps = alone.framesStored / alone.spanSeconds;
        const double recordFps = recording.framesStored / recording.spanSeconds;
        const double wall = recording.spanSeconds;
        std::printf("%dx%d: rendering alone %.2f fps (%.1f ms per frame)\n", size[0], size[1], aloneFps,
                    1000.0 * alone.renderSeconds / alone.framesStored);
        std::printf("  recording %.2f fps, %.1f MB; of its %.1f s: rendering %.0f %%, read-back %.0f %%, "
                    "waiting for a buffer %.0f %% (main thread); conversion %.0f %%, encoding %.0f %% "
                    "(encoder thread)\n",
                    recordFps, recording.fileBytes / 1e6, wall, Share(recording.renderSeconds, wall),
                    Share(recording.readSeconds, wall), Share(recording.waitSeconds, wall),
                    Share(recording.convertSeconds, wall), Share(recording.encodeSeconds, wall));
        std::printf("  recording speed / rendering alone: %.2f (recording takes %+.0f %% time)\n",
                    recordFps / aloneFps, 100.0 * (aloneFps / recordFps - 1.0));
        const double aloneCpu = 1000.0 * alone.spanCpuSeconds / alone.framesStored;
        const double recordCpu = 1000.0 * recording.spanCpuSeconds / recording.framesStored;
        std::printf("  CPU time per frame: rendering alone %.1f ms, recording %.1f ms (%+.0f %%), of it the "
                    "encoder thread %.1f ms\n",
                    aloneCpu, recordCpu, 100.0 * (recordCpu / aloneCpu - 1.0),
                    1000.0 * recording.encoderCpuSeconds / recording.framesStored);
        // The whole demo: its start-up, then every frame at the span's pace.
        RecordOptions whole = options;
        whole.fromMs = 0;
        whole.toMs = kDemoEndMs;
        const double wholeSeconds =
            recording.startupSeconds + static_cast<double>(whole.EndFrame()) * wall / recording.framesStored;
        const std::string label = std::to_string(size[0]) + "x" + std::to_string(size[1]) + " at " +
                                  std::to_string(base.fps) + " fps, whole demo (estimated)";
        PrintFigure(label.c_str(), wholeSeconds / 60.0, "minutes");
    }
    return 0;
}
