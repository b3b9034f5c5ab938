// vemtra_bench_record: how much recording costs on top of drawing the demo.
//
//   vemtra_bench_record [--from MS] [--to MS] [--fps N]
//
// Run it in the run folder. For 1280x720 and 1920x1080 it draws the span twice through
// the recorder: once drawing only, once recording a file (removed afterwards). It prints frames per second of
// both, where the recording's time goes (rendering, read-back and waiting on the main thread; conversion and
// encoding on the encoder thread) and the recording's speed against rendering alone.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "RecordOptions.h"
#include "Recorder.h"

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

int main(int argc, char** argv) {
    RecordOptions base;
    base.fromMs = 1000;
    base.toMs = 3000;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const long value = std::atol(argv[i + 1]);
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
    }
    return 0;
}
