// vemtra_soundtrack <mp3 path> <review folder, or - for none>
// Build-time tool: renders the demo's soundtrack, encodes it to the MP3 the demo streams, and
// writes for review a spectrogram PNG, a 60-second WAV excerpt and a text file of the figures
// (loudness per section, peak, the onset at every picture cue, run times).
#include "Mp3Encoder.h"
#include "LoudnessMeter.h"
#include "OnsetDetector.h"
#include "Soundtrack.h"
#include "SonogramImage.h"
#include "StereoMeter.h"
#include "Timeline.h"
#include "TruePeakMeter.h"
#include "WavWriter.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

using namespace soundtrack;

namespace {

// Runs the build step from start to finish: render the track, encode it on a second thread while
// the main thread writes the image and the excerpt, then move the MP3 into place and report the
// figures. The finished track is shared between both threads and only read. Figures runs after the
// join because it needs the encoder's timing. Exit code 2 means wrong usage and 1 a failed output.
double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The excerpt runs from the beat coming in through the cave and into the finale.
constexpr double kExcerptStart = kBeatIn;
constexpr double kExcerptSeconds = 60.0;

// Builds the report as one string, so that the same text can go to the review file and to stdout.
// The loudness meter is created once and serves both the integrated figure and the section loop.
std::string Figures(const RenderedTrack& track, double renderSeconds, double encodeSeconds) {
    std::string text;
    char line[256];
    // Each call formats into the shared buffer and appends the result, so a single call yields at
    // most 255 characters.
    auto add = [&](const char* format, auto... values) {
        std::snprintf(line, sizeof line, format, values...);
        text += line;
    };
    LoudnessMeter meter(track.audio, kSampleRate);
    add("render %.2f s, encode %.2f s\n", renderSeconds, encodeSeconds);
    add("integrated loudness %.2f LUFS, true peak %.2f dBTP, sample peak %.2f dBFS\n", meter.Integrated(),
        track.master.truePeakDbtp, TruePeakMeter::SamplePeakDb(track.audio));
    add("master gain %.2f dB, deepest limiting %.2f dB\n", track.master.gainDb, track.master.maxReductionDb);
    double sumLeft = 0.0, sumRight = 0.0;
    for (size_t i = 0; i < track.audio.Frames(); ++i) {
        sumLeft += track.audio.left[i];
        sumRight += track.audio.right[i];
    }
    add("DC offset left %.2e, right %.2e\n", sumLeft / track.audio.Frames(), sumRight / track.audio.Frames());
    StereoFigures stereo = StereoMeter::Measure(track.audio, kSampleRate, 0.0, kDemoEnd);
    // The sign is flipped to suit the wording: a side level of -8 dB against mid prints as 8.00 dB
    // below.
    add("stereo: side %.2f dB below mid, correlation %.3f (below 150 Hz %.3f), above 6 kHz %.2f dB of all\n",
        -stereo.sideToMidDb, stereo.correlation, stereo.lowCorrelation, stereo.highShareDb);
    text += "loudness per section:\n";
    for (const Section& s : kSections)
        add("  %-20s %6.2f - %6.2f s  %7.2f LUFS\n", s.name, s.start, s.end,
            meter.IntegratedBetween(s.start, s.end));
    text += "onsets at the picture cues (strongest rise within 60 ms):\n";
    OnsetDetector onsets(track.audio, kSampleRate);
    for (const Cue& cue : kAccents) {
        // A positive error means that the sound comes after the picture: an onset at 16.805 s for
        // a cue at 16.800 s prints +5.0 ms.
        Onset o = onsets.Near(cue.time, 0.06);
        add("  %-16s %7.3f s  onset %7.3f s  error %+5.1f ms  prominence %5.1f\n", cue.name, cue.time, o.time,
            (o.time - cue.time) * 1000.0, o.prominence);
    }
    return text;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <mp3 path> <review folder>\n", argv[0]);
        return 2;
    }
    const std::string mp3Path = argv[1];
    const std::filesystem::path reviewFolder = argv[2];
    // Passing an error code keeps the filesystem calls from throwing. Failures to create folders
    // are not checked here; they show up when the files inside are opened or renamed.
    std::error_code ignored;
    const bool review = reviewFolder != "-"; // "-": no review files (the default build)
    if (review)
        std::filesystem::create_directories(reviewFolder, ignored);
    std::filesystem::create_directories(std::filesystem::path(mp3Path).parent_path(), ignored);

    auto start = std::chrono::steady_clock::now();
    RenderedTrack track = Soundtrack::Render();
    double renderSeconds = SecondsSince(start);

    // Encoding runs beside the review work: they only read the finished track.
    std::string error;
    // The encoder thread writes error, encoded and encodeSeconds without a lock, so the main
    // thread may read them only after the join.
    bool encoded = false;
    double encodeSeconds = 0.0;
    const std::string partial = mp3Path + ".part"; // renamed when complete: no half file on interruption
    // The lambda captures locals by reference, and destroying a thread that is still joinable
    // terminates the program. No return may therefore come between here and the join.
    std::thread encoder([&] {
        auto encodeStart = std::chrono::steady_clock::now();
        encoded = Mp3Encoder::Encode(track.pcm, partial, error);
        encodeSeconds = SecondsSince(encodeStart);
    });
    bool reviewed = true;
    if (review) {
        reviewed = SonogramImage::Write(track.audio, kSampleRate,
                                        (reviewFolder / "kelvaron_spectrogram.png").string());
        // The &= does not short-circuit, so the excerpt is written even if the spectrogram failed,
        // and either failure is remembered.
        reviewed &= WavWriter::Write((reviewFolder / "kelvaron_excerpt.wav").string(), track.pcm,
                                     static_cast<size_t>(kExcerptStart * kSampleRate),
                                     static_cast<size_t>(kExcerptSeconds * kSampleRate), kSampleRate);
    }
    encoder.join();
    if (!encoded) {
        std::fprintf(stderr, "soundtrack: %s\n", error.c_str());
        return 1;
    }
    // Reached only after a successful encode, so a failed one leaves an earlier MP3 untouched. The
    // partial file lies in the same folder, which makes this a plain rename. The call resets the
    // error code on success, so an earlier folder error cannot trigger the check below.
    std::filesystem::rename(partial, mp3Path, ignored);
    if (ignored) {
        std::fprintf(stderr, "soundtrack: cannot move %s into place\n", partial.c_str());
        return 1;
    }
    std::string figures = Figures(track, renderSeconds, encodeSeconds);
    // Without a review folder nothing is opened and reviewed stays true; the figures still go to
    // stdout.
    if (!review) {
    } else if (FILE* file = std::fopen((reviewFolder / "kelvaron_figures.txt").string().c_str(), "w")) {
        std::fputs(figures.c_str(), file);
        std::fclose(file);
    } else {
        reviewed = false;
    }
    std::fputs(figures.c_str(), stdout);
    // By now the MP3 is in place, so this exit code reports only the review files.
    if (!reviewed) {
        std::fprintf(stderr, "soundtrack: the review files in %s could not all be written\n",
                     reviewFolder.string().c_str());
        return 1;
    }
    return 0;
}
