// vemtra_bench_record: how much recording costs on top of drawing the demo, and what
// the recording looks like for it.
//
//   vemtra_bench_record [--from MS] [--to MS] [--fps N] [--presets a,b,c] [--runs N]
//                       [--against BUILD_FOLDER]
//
// Run it in the run folder. For 1280x720 and 1920x1080 it draws the span twice through
// the recorder: once drawing only, once recording a file (removed afterwards). It prints frames per second of
// both, where the recording's time goes (rendering, read-back and waiting on the main thread; conversion and
// encoding on the encoder thread), the recording's speed and CPU time against rendering alone, the CPU time
// of the recording's own threads and read-back within the same run (ThreadCpu.h), and the
// time a recording of the whole demo at that size would take on this machine, estimated from the span's
// frames and the start-up. The recording is read back and a few of its pictures, spread over the span,
// are compared with the pictures drawn: PSNR of R, G and B and of the luma, and the file's size per second
// of video. With --presets it measures 1920x1080 only, drawing alone once and recording once with each of
// the named x264 presets, so one run gives the cost and the quality of each. The figures are medians of
// several runs, each in a process of its own, beside another build's (tools/common/BenchmarkRounds.h).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "MovieReader.h"
#include "PictureComparison.h"
#include "RecordOptions.h"
#include "Recorder.h"
#include "tools/common/BenchmarkRounds.h"

namespace {

// Pictures compared per recording: enough to cover the span's scenes, few enough to keep
// in memory at 1920x1080 (8 MB each) and to copy without weighing on the CPU time.
constexpr int kComparedPictures = 8;

bool RunOnce(Recorder& recorder, RecordStats& stats) {
    std::string error;
    if (!recorder.Run(error)) {
        std::fprintf(stderr, "vemtra_bench_record: %s\n", error.c_str());
        return false;
    }
    stats = recorder.stats();
    return true;
}

bool DrawAlone(const RecordOptions& options, RecordStats& stats) {
    Recorder recorder(options);
    recorder.renderOnly = true;
    return RunOnce(recorder, stats);
}

// Records the span, keeping a copy of a few pictures as drawn, then reads the file back
// and compares those pictures with the decoded ones.
bool RecordAndCompare(const RecordOptions& options, RecordStats& stats, PictureComparison& comparison) {
    const int64_t first = options.FirstFrame();
    const int64_t count = options.EndFrame() - first;
    const size_t bytes = static_cast<size_t>(options.width) * options.height * 4;
    std::map<int64_t, std::vector<uint8_t>> kept; // by the picture's place in the file
    for (int i = 0; i < kComparedPictures; ++i)
        kept[count <= 1 ? 0 : i * (count - 1) / (kComparedPictures - 1)].resize(bytes);

    Recorder recorder(options);
    recorder.onFrameRead = [&](int64_t frame, const uint8_t* pixels) {
        const auto found = kept.find(frame - first);
        if (found != kept.end())
            std::memcpy(found->second.data(), pixels, bytes);
    };
    if (!RunOnce(recorder, stats))
        return false;

    int64_t index = 0;
    const MovieContents movie =
        ReadMovie(options.out, [&](double, const std::vector<uint8_t>& rgb, int width, int height) {
            const auto found = kept.find(index++);
            if (found != kept.end() && width == options.width && height == options.height)
                comparison.Add(found->second.data(), rgb.data());
        });
    std::remove(options.out.c_str());
    if (!movie.error.empty() || comparison.pictures() != static_cast<int>(kept.size())) {
        std::fprintf(stderr,
                     "vemtra_bench_record: the recording reads back wrong (%s, %d pictures compared)\n",
                     movie.error.c_str(), comparison.pictures());
        return false;
    }
    return true;
}

double Share(double part, double whole) {
    return whole > 0.0 ? 100.0 * part / whole : 0.0;
}

double CpuPerFrameMs(const RecordStats& stats) {
    return 1000.0 * stats.spanCpuSeconds / stats.framesStored;
}

std::string SizeName(const RecordOptions& options) {
    return std::to_string(options.width) + "x" + std::to_string(options.height);
}

// Where a recording's time went, on one line (no figure: the rounds leave it out).
void PrintRecordingBreakdown(const RecordStats& recording) {
    const double wall = recording.spanSeconds;
    std::printf("  recording %.2f fps, %.1f MB; of its %.1f s: rendering %.0f %%, read-back %.0f %%, "
                "waiting for a buffer %.0f %% (main thread); conversion %.0f %%, encoding %.0f %% "
                "(encoder thread)\n",
                recording.framesStored / wall, recording.fileBytes / 1e6, wall,
                Share(recording.renderSeconds, wall), Share(recording.readSeconds, wall),
                Share(recording.waitSeconds, wall), Share(recording.convertSeconds, wall),
                Share(recording.encodeSeconds, wall));
}

// A preset's figures at one size: its CPU cost against drawing alone, its quality, its
// file size and the whole demo's recording time at its pace.
void PrintPresetFigures(const RecordOptions& options, const RecordStats& alone, const RecordStats& recording,
                        const PictureComparison& comparison) {
    const std::string name = SizeName(options) + " " + options.preset + ": ";
    const double aloneCpu = CpuPerFrameMs(alone);
    const double recordCpu = CpuPerFrameMs(recording);
    const double videoSeconds = static_cast<double>(recording.framesStored) / options.fps;
    PrintFigure((name + "CPU per frame, recording").c_str(), recordCpu, "ms");
    PrintFigure((name + "recording's extra CPU per frame").c_str(), 100.0 * (recordCpu / aloneCpu - 1.0),
                "%");
    PrintFigure((name + "encoder thread CPU per frame").c_str(),
                1000.0 * recording.encoderCpuSeconds / recording.framesStored, "ms");
    // The recording's own threads and read-back, told apart from the drawing within the
    // same run: steadier than the difference of two runs, whose drawing alone moves by
    // a tenth or more from run to run; it leaves out what sharing the cores costs the drawing.
    const double ownCpu =
        1000.0 * (recording.spanCpuSeconds - recording.drawingCpuSeconds) / recording.framesStored;
    PrintFigure((name + "recording's own CPU per frame").c_str(), ownCpu, "ms");
    PrintFigure((name + "recording's own CPU against drawing alone").c_str(), Share(ownCpu, aloneCpu), "%");
    PrintFigure((name + "PSNR of R, G and B").c_str(), comparison.PsnrRgb(), "dB");
    PrintFigure((name + "PSNR of the luma").c_str(), comparison.PsnrLuma(), "dB");
    PrintFigure((name + "file size per second of video").c_str(), recording.fileBytes / 1e6 / videoSeconds,
                "MB");
    // The whole demo: its start-up, then every frame at the span's pace.
    RecordOptions whole = options;
    whole.fromMs = 0;
    whole.toMs = kDemoEndMs;
    const double wholeSeconds = recording.startupSeconds + static_cast<double>(whole.EndFrame()) *
                                                               recording.spanSeconds / recording.framesStored;
    PrintFigure((name + "whole demo at " + std::to_string(options.fps) + " fps (estimated)").c_str(),
                wholeSeconds / 60.0, "minutes");
}

// Both sizes with the default preset, each drawn alone and recorded.
bool MeasureSizes(const RecordOptions& base) {
    const int sizes[][2] = {{1280, 720}, {1920, 1080}};
    for (const auto& size : sizes) {
        RecordOptions options = base;
        options.width = size[0];
        options.height = size[1];
        RecordStats alone, recording;
        PictureComparison comparison(options.width, options.height);
        if (!DrawAlone(options, alone) || !RecordAndCompare(options, recording, comparison))
            return false;
        const double aloneFps = alone.framesStored / alone.spanSeconds;
        const double recordFps = recording.framesStored / recording.spanSeconds;
        std::printf("%dx%d: rendering alone %.2f fps (%.1f ms per frame)\n", size[0], size[1], aloneFps,
                    1000.0 * alone.renderSeconds / alone.framesStored);
        PrintRecordingBreakdown(recording);
        std::printf("  recording speed / rendering alone: %.2f (recording takes %+.0f %% time)\n",
                    recordFps / aloneFps, 100.0 * (aloneFps / recordFps - 1.0));
        const double aloneCpu = CpuPerFrameMs(alone);
        const double recordCpu = CpuPerFrameMs(recording);
        std::printf("  CPU time per frame: rendering alone %.1f ms, recording %.1f ms (%+.0f %%), of it the "
                    "encoder thread %.1f ms\n",
                    aloneCpu, recordCpu, 100.0 * (recordCpu / aloneCpu - 1.0),
                    1000.0 * recording.encoderCpuSeconds / recording.framesStored);
        PrintPresetFigures(options, alone, recording, comparison);
    }
    return true;
}

// 1920x1080 drawn alone once, then recorded with each preset.
bool MeasurePresets(const RecordOptions& base, const std::vector<std::string>& presets) {
    RecordOptions options = base;
    options.width = 1920;
    options.height = 1080;
    RecordStats alone;
    if (!DrawAlone(options, alone))
        return false;
    std::printf("%s drawn alone: %.2f fps, CPU time per frame %.1f ms\n", SizeName(options).c_str(),
                alone.framesStored / alone.spanSeconds, CpuPerFrameMs(alone));
    PrintFigure((SizeName(options) + " CPU per frame, drawing alone").c_str(), CpuPerFrameMs(alone), "ms");
    for (const std::string& preset : presets) {
        options.preset = preset;
        RecordStats recording;
        PictureComparison comparison(options.width, options.height);
        if (!RecordAndCompare(options, recording, comparison))
            return false;
        std::printf("%s with preset %s:\n", SizeName(options).c_str(), preset.c_str());
        PrintRecordingBreakdown(recording);
        PrintPresetFigures(options, alone, recording, comparison);
    }
    return true;
}

// "a,b,c" into names, each one of x264's presets; false with a message otherwise.
bool ParsePresets(const std::string& text, std::vector<std::string>& presets) {
    std::istringstream names(text);
    std::string name;
    while (std::getline(names, name, ',')) {
        if (!IsX264Preset(name)) {
            std::fprintf(stderr, "vemtra_bench_record: --presets: \"%s\" is not one of x264's presets: %s\n",
                         name.c_str(), X264PresetList().c_str());
            return false;
        }
        presets.push_back(name);
    }
    if (presets.empty()) {
        std::fprintf(stderr, "vemtra_bench_record: --presets wants names, for example veryfast,faster\n");
        return false;
    }
    return true;
}

} // namespace

// The figures of a run of this build or an older one, named alike: an older build
// recorded with the default preset and printed per size only the CPU time per frame
// drawing alone and recording, and the whole demo's time under a label of its own.
Figures ReadRun(const std::string& output) {
    Figures figures = ReadFigures(output);
    const std::string preset = RecordOptions{}.preset;
    auto add = [&](const std::string& label, double value, const char* unit) {
        double known = 0.0;
        if (!FindFigure(figures, label, known))
            figures.push_back({label, value, unit});
    };
    for (const char* size : {"1280x720", "1920x1080"}) {
        const std::string name = size;
        for (Figure& figure : figures) {
            int fps = 0;
            char rest[64] = {};
            if (std::sscanf(figure.label.c_str(), (name + " at %d fps, whole demo %63[^\n]").c_str(), &fps,
                            rest) == 2 &&
                std::string(rest) == "(estimated)")
                figure.label =
                    name + " " + preset + ": whole demo at " + std::to_string(fps) + " fps (estimated)";
        }
        const size_t block = output.find(name + ": rendering alone");
        const size_t line = block == std::string::npos ? block : output.find("CPU time per frame:", block);
        double alone = 0.0, recording = 0.0;
        if (line == std::string::npos ||
            std::sscanf(output.c_str() + line, "CPU time per frame: rendering alone %lf ms, recording %lf ms",
                        &alone, &recording) != 2 ||
            alone <= 0.0)
            continue;
        add(name + " CPU per frame, drawing alone", alone, "ms");
        add(name + " " + preset + ": CPU per frame, recording", recording, "ms");
        add(name + " " + preset + ": recording's extra CPU per frame", 100.0 * (recording / alone - 1.0),
            "%");
    }
    return figures;
}

int main(int argc, char** argv) {
    BenchmarkRounds rounds;
    if (!ParseBenchmarkRounds(argc, argv, rounds))
        return 2;
    RecordOptions base;
    base.fromMs = 1000;
    base.toMs = 3000;
    std::vector<std::string> presets;
    for (size_t i = 0; i + 1 < rounds.arguments.size(); i += 2) {
        const std::string name = rounds.arguments[i];
        const std::string& value = rounds.arguments[i + 1];
        if (name == "--from")
            base.fromMs = std::atol(value.c_str());
        else if (name == "--to")
            base.toMs = std::atol(value.c_str());
        else if (name == "--fps")
            base.fps = std::atoi(value.c_str());
        else if (name == "--presets" && !ParsePresets(value, presets))
            return 2;
    }
    if (!rounds.once) {
        rounds.tool = "tools/vemtra_bench_record";
        rounds.inRunFolder = true;
        rounds.read = ReadRun;
        return RunBenchmarkRounds(rounds);
    }
    base.out = "/tmp/vemtra_bench_record.mp4";
    setvbuf(stdout, nullptr, _IOLBF, 0); // each figure as soon as it is measured
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    std::printf("span %lld-%lld ms at %d fps (frames before the span drawn, not counted)\n",
                static_cast<long long>(base.fromMs), static_cast<long long>(base.toMs), base.fps);
    std::printf("PSNR: %d pictures spread over the span, decoded from the file, against the pictures drawn\n",
                kComparedPictures);
    const bool measured = presets.empty() ? MeasureSizes(base) : MeasurePresets(base, presets);
    return measured ? 0 : 1;
}
