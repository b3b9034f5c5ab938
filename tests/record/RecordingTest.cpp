// The recorder run as a program on short parts of the demo, its files read back with
// libavformat and libavcodec: the streams and their timing, pictures and sound at
// known moments of the demo (the metaballs' second flash and the music's hit at
// 21400 ms), supersampling, the encoder's preset, and every refusal with its message,
// exit code 1 and no file left behind.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <mpg123.h>

#include "MovieReader.h"

extern char** environ;

namespace {

const std::string kDataDir = std::string(VEMTRA_RUN_DIR) + "/data";

// The span the tests record: the metaballs' switch to solid blobs at 21400 ms, a white
// flash that fades from 21600 ms, and the soundtrack's hit on the switch.
constexpr int kFrom = 21000;
constexpr int kTo = 22200;
constexpr int kFps = 30;
constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr double kSwitchSeconds = 21.4;

bool Exists(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

std::string ReadText(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string ScratchFolder() {
    char folder[] = "/tmp/vemtra_record_test.XXXXXX";
    return ::mkdtemp(folder) ? folder : "/tmp";
}

// A scratch folder, removed with everything in it.
struct Scratch {
    const std::string path = ScratchFolder();
    ~Scratch() { std::filesystem::remove_all(path); }
};

struct RunResult {
    int exitCode = -1;
    std::string errors; // what it wrote to stderr
};

// Starts the recorder with stdout and stderr into files of `folder`.
pid_t Start(const std::vector<std::string>& arguments, const std::string& folder) {
    std::vector<char*> argv;
    std::string program = VEMTRA_RECORD_BINARY;
    argv.push_back(program.data());
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, (folder + "/stdout.txt").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, (folder + "/stderr.txt").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

RunResult Finish(pid_t pid, const std::string& folder) {
    RunResult run;
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    run.errors = ReadText(folder + "/stderr.txt");
    return run;
}

RunResult Record(const std::vector<std::string>& arguments, const std::string& folder) {
    return Finish(Start(arguments, folder), folder);
}

std::vector<std::string> SpanArguments(const std::string& out, int supersample) {
    return {"--size",        std::to_string(kWidth) + "x" + std::to_string(kHeight),
            "--fps",         std::to_string(kFps),
            "--from",        std::to_string(kFrom),
            "--to",          std::to_string(kTo),
            "--supersample", std::to_string(supersample),
            "--data",        kDataDir,
            "--out",         out};
}

// Mean of R, G and B over the picture, 0 to 1.
double MeanBrightness(const std::vector<uint8_t>& rgb) {
    double sum = 0.0;
    for (uint8_t value : rgb)
        sum += value;
    return rgb.empty() ? 0.0 : sum / (255.0 * rgb.size());
}

// The picture shown at demo time `seconds`.
const std::vector<uint8_t>& PictureAt(const MovieContents& movie, double seconds) {
    const double fileTime = seconds - kFrom / 1000.0;
    size_t best = 0;
    for (size_t i = 0; i < movie.pictureTimes.size(); ++i)
        if (movie.pictureTimes[i] <= fileTime + 1e-6)
            best = i;
    return movie.pictures[best];
}

// The time (seconds into the sound) of the strongest onset above 2 kHz, where a hit's
// crack and crash stand out and the kick drum on every beat does not reach: the
// spectral flux (the summed rise of each frequency's magnitude) of Hann-windowed frames
// of the summed channels, 1024 samples long, every 128 samples; a frame's time is its
// centre. (Over the whole band the kick on the beat after the hit rises about as much.)
double LoudestOnset(const std::vector<float>& sound, int channels, int rate) {
    constexpr size_t kSize = 1024;
    constexpr size_t kHop = 128;
    constexpr size_t kBins = kSize / 2;
    const size_t firstBin = static_cast<size_t>(2000.0 * kSize / rate);
    const size_t samples = sound.size() / channels;
    std::vector<double> cosines(kSize), sines(kSize), window(kSize);
    for (size_t i = 0; i < kSize; ++i) {
        cosines[i] = std::cos(2.0 * M_PI * i / kSize);
        sines[i] = std::sin(2.0 * M_PI * i / kSize);
        window[i] = 0.5 - 0.5 * cosines[i];
    }
    std::vector<double> frame(kSize), previous(kBins, 0.0), magnitude(kBins);
    double bestFlux = -1.0;
    size_t best = 0;
    for (size_t start = 0; start + kSize <= samples; start += kHop) {
        for (size_t i = 0; i < kSize; ++i) {
            double mono = 0.0;
            for (int c = 0; c < channels; ++c)
                mono += sound[(start + i) * channels + c];
            frame[i] = mono * window[i];
        }
        double flux = 0.0;
        for (size_t k = firstBin; k < kBins; ++k) {
            double re = 0.0, im = 0.0;
            for (size_t i = 0; i < kSize; ++i) {
                re += frame[i] * cosines[(k * i) % kSize];
                im -= frame[i] * sines[(k * i) % kSize];
            }
            magnitude[k] = std::sqrt(re * re + im * im);
            if (k >= firstBin)
                flux += std::max(0.0, magnitude[k] - previous[k]);
        }
        if (start > 0 && flux > bestFlux) {
            bestFlux = flux;
            best = start + kSize / 2;
        }
        previous = magnitude;
    }
    return static_cast<double>(best) / rate;
}

// The soundtrack as the demo's player decodes it (libmpg123, gapless), mono 0 to 1.
std::vector<float> DecodeSoundtrackMono() {
    std::vector<float> mono;
    mpg123_init();
    mpg123_handle* decoder = mpg123_new(nullptr, nullptr);
    if (!decoder)
        return mono;
    mpg123_param2(decoder, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_FORCE_STEREO, 0);
    mpg123_format_none(decoder);
    mpg123_format(decoder, 44100, MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open(decoder, (kDataDir + "/music/kelvaron.mp3").c_str()) == MPG123_OK) {
        std::vector<int16_t> chunk(8192);
        size_t bytes = 0;
        int result = MPG123_OK;
        while ((result = mpg123_read(decoder, chunk.data(), chunk.size() * 2, &bytes)) == MPG123_OK ||
               result == MPG123_NEW_FORMAT)
            for (size_t i = 0; i + 1 < bytes / 2; i += 2)
                mono.push_back((chunk[i] + chunk[i + 1]) / 65536.0f);
        mpg123_close(decoder);
    }
    mpg123_delete(decoder);
    return mono;
}

class Recording : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        folder = ScratchFolder();
        const RunResult plain = Record(SpanArguments(folder + "/span.mp4", 1), folder);
        ASSERT_EQ(plain.exitCode, 0) << plain.errors;
        span = new MovieContents(ReadMovie(folder + "/span.mp4"));
        const RunResult smooth = Record(SpanArguments(folder + "/span_supersampled.mkv", 2), folder);
        ASSERT_EQ(smooth.exitCode, 0) << smooth.errors;
        supersampled = new MovieContents(ReadMovie(folder + "/span_supersampled.mkv"));
    }
    static void TearDownTestSuite() {
        std::filesystem::remove_all(folder);
        delete span;
        delete supersampled;
        span = supersampled = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(span && span->error.empty()) << (span ? span->error : "no recording");
        ASSERT_TRUE(supersampled && supersampled->error.empty());
    }

    static std::string folder;
    static MovieContents* span;
    static MovieContents* supersampled;
};
std::string Recording::folder;
MovieContents* Recording::span = nullptr;
MovieContents* Recording::supersampled = nullptr;

constexpr int kSpanFrames = (kTo - kFrom) * kFps / 1000; // 36
constexpr double kFrameSeconds = 1.0 / kFps;
constexpr double kSpanSeconds = (kTo - kFrom) / 1000.0;

TEST_F(Recording, HasOneH264AndOneAacStreamOfTheSpansFrames) {
    for (const MovieContents* movie : {span, supersampled}) {
        EXPECT_EQ(movie->videoStreams, 1);
        EXPECT_EQ(movie->audioStreams, 1);
        EXPECT_EQ(movie->videoCodec, "h264");
        EXPECT_EQ(movie->audioCodec, "aac");
        EXPECT_EQ(movie->width, kWidth);
        EXPECT_EQ(movie->height, kHeight);
        EXPECT_DOUBLE_EQ(movie->frameRate, kFps);
        EXPECT_EQ(movie->sampleRate, 44100);
        EXPECT_EQ(movie->channels, 2);
        EXPECT_EQ(movie->pictures.size(), static_cast<size_t>(kSpanFrames));
    }
}

TEST_F(Recording, Mp4PictureAndSoundStartAtZeroAndLastTheSpan) {
    ASSERT_EQ(span->pictureTimes.size(), static_cast<size_t>(kSpanFrames));
    for (int i = 0; i < kSpanFrames; ++i)
        EXPECT_NEAR(span->pictureTimes[i], i * kFrameSeconds, 1e-3) << "frame " << i;
    EXPECT_NEAR(span->videoSeconds, kSpanSeconds, 1e-3);
    EXPECT_NEAR(span->containerSeconds, kSpanSeconds, kFrameSeconds);
    // The edit list hides the AAC encoder's priming: the sound starts with the first
    // picture and lasts as long as the pictures.
    EXPECT_NEAR(span->soundStart, 0.0, 1e-3);
    EXPECT_NEAR(span->sound.size() / (2.0 * 44100.0), kSpanSeconds, kFrameSeconds);
}

TEST_F(Recording, MatroskaKeepsTheFrameRateAndShiftsOnlyByThePriming) {
    // Matroska stores no negative times: the muxer moves both streams later by the AAC
    // priming (1024 samples), which keeps them in sync. Its clock counts milliseconds.
    constexpr double kPriming = 1024.0 / 44100.0;
    ASSERT_EQ(supersampled->pictureTimes.size(), static_cast<size_t>(kSpanFrames));
    const double start = supersampled->pictureTimes[0];
    EXPECT_GE(start, 0.0);
    EXPECT_LE(start, kPriming + 1e-3);
    for (int i = 0; i < kSpanFrames; ++i)
        EXPECT_NEAR(supersampled->pictureTimes[i] - start, i * kFrameSeconds, 1e-3) << "frame " << i;
    EXPECT_NEAR(supersampled->videoSeconds - start, kSpanSeconds, 2e-3);
    EXPECT_NEAR(supersampled->sound.size() / (2.0 * 44100.0), kSpanSeconds + start, kFrameSeconds);
}

TEST_F(Recording, IsTaggedAsLimitedRangeBt709Yuv420) {
    for (const MovieContents* movie : {span, supersampled}) {
        EXPECT_EQ(movie->pixelFormat, "yuv420p");
        EXPECT_EQ(movie->colorRange, "tv");
        EXPECT_EQ(movie->colorPrimaries, "bt709");
        EXPECT_EQ(movie->colorTransfer, "bt709");
        EXPECT_EQ(movie->colorSpace, "bt709");
    }
}

TEST_F(Recording, ShowsTheWhiteFlashOnlyAroundTheSwitch) {
    struct Moment {
        double seconds;
        bool white;
    };
    // Before the switch: white wire blobs on grey. At the switch the fader covers the
    // picture in white (fully for its first 100 ms); by 21.8 s most of it has faded.
    const Moment moments[] = {{21.2, false}, {21.4, true}, {21.5, true}, {21.8, false}};
    for (const Moment& moment : moments) {
        const double brightness = MeanBrightness(PictureAt(*span, moment.seconds));
        if (moment.white)
            EXPECT_GT(brightness, 0.9) << moment.seconds << " s";
        else
            EXPECT_LT(brightness, 0.6) << moment.seconds << " s";
    }
}

TEST_F(Recording, TheSoundsLoudestOnsetIsTheHitOnTheSwitch) {
    const double onset = LoudestOnset(span->sound, span->channels, span->sampleRate);
    EXPECT_NEAR(kFrom / 1000.0 + onset, kSwitchSeconds, kFrameSeconds);
}

// The mean colour of 8 x 8 pixel blocks, 0 to 1, optionally of the picture upside down.
std::vector<double> BlockMeans(const std::vector<uint8_t>& rgb, bool upsideDown) {
    constexpr int kBlock = 8;
    std::vector<double> blocks((kWidth / kBlock) * (kHeight / kBlock) * 3, 0.0);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            for (int c = 0; c < 3; ++c) {
                const int from = upsideDown ? kHeight - 1 - y : y;
                blocks[((y / kBlock) * (kWidth / kBlock) + x / kBlock) * 3 + c] +=
                    rgb[(from * kWidth + x) * 3 + c] / (kBlock * kBlock * 255.0);
            }
    return blocks;
}

double MeanDifference(const std::vector<double>& a, const std::vector<double>& b) {
    double sum = 0.0;
    for (size_t i = 0; i < a.size(); ++i)
        sum += std::abs(a[i] - b[i]);
    return sum / a.size();
}

TEST_F(Recording, TheSoundIsTheSoundtrackFromTheSpansStartToTheSample) {
    // Cross-correlates the file's first half second with the soundtrack around demo time
    // 21000 ms: the best match must be at no offset (within a few samples).
    const std::vector<float> track = DecodeSoundtrackMono();
    const int start = kFrom * 44100 / 1000;
    constexpr int kLength = 22050;
    constexpr int kMaxLag = 2205; // 50 ms either way
    ASSERT_GT(track.size(), static_cast<size_t>(start + kLength + kMaxLag));
    ASSERT_GE(span->sound.size(), static_cast<size_t>(2 * kLength));
    int bestLag = 0;
    double best = -1e30;
    for (int lag = -kMaxLag; lag <= kMaxLag; ++lag) {
        double sum = 0.0;
        for (int i = 0; i < kLength; ++i)
            sum += (span->sound[2 * i] + span->sound[2 * i + 1]) * 0.5 * track[start + lag + i];
        if (sum > best) {
            best = sum;
            bestLag = lag;
        }
    }
    EXPECT_LE(std::abs(bestLag), 2) << "the sound is " << bestLag << " samples off the soundtrack";
}

TEST_F(Recording, SupersamplingGivesTheSamePictureSmoother) {
    // Block means compare the pictures without their edges. Lines keep their width in
    // pixels, so drawn at twice the size the wire blobs come out finer and darker:
    // that is the largest honest difference. The same picture upside down, or another
    // frame, differs far more.
    double same = 0.0, flipped = 0.0;
    for (int i = 0; i < kSpanFrames; ++i) {
        const std::vector<double> plain = BlockMeans(span->pictures[i], false);
        const double difference = MeanDifference(plain, BlockMeans(supersampled->pictures[i], false));
        EXPECT_LT(difference, 0.08) << "frame " << i;
        same += difference;
        flipped += MeanDifference(plain, BlockMeans(supersampled->pictures[i], true));
    }
    EXPECT_LT(same, 0.6 * flipped);
}

TEST(RecorderRefusal, EachBadRequestGivesItsMessageAndExitCodeOne) {
    const Scratch scratch;
    const std::string& folder = scratch.path;
    const std::string out = folder + "/out.mp4";
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const Case cases[] = {
        {{"--size", "321x240"}, "--size 321x240 is odd"},
        {{"--size", "3842x2160"}, "--size 3842x2160 is out of range"},
        {{"--size", "8x8"}, "--size 8x8 is out of range"},
        {{"--size", "big"}, "--size wants WIDTHxHEIGHT"},
        {{"--fps", "23"}, "--fps 23 is out of range: 24 to 240"},
        {{"--fps", "241"}, "--fps 241 is out of range: 24 to 240"},
        {{"--fps", "30.5"}, "--fps wants a whole number"},
        {{"--quality", "52"}, "--quality 52 is out of range"},
        {{"--preset", "placebo"}, "--preset placebo is not one of x264's presets: ultrafast, superfast"},
        {{"--preset", "VeryFast"}, "--preset VeryFast is not one of x264's presets"},
        {{"--preset", ""}, "--preset  is not one of x264's presets"},
        {{"--preset"}, "--preset wants a value"},
        {{"--supersample", "5"}, "--supersample 5 is out of range: 1 to 4"},
        {{"--supersample", "0"}, "--supersample 0 is out of range: 1 to 4"},
        {{"--from", "5000", "--to", "4000"}, "--to 4000 must be later than --from 5000"},
        {{"--to", "90000"}, "--to 90000 is out of range"},
        {{"--from", "-1"}, "--from -1 is out of range"},
        {{"--out", folder + "/out.avi"}, "must end in .mp4 or .mkv"},
        {{"--speed", "2"}, "unknown option \"--speed\""},
        {{"--fps"}, "--fps wants a value"},
        {{"--data", folder + "/nowhere"}, "no data folder at " + folder + "/nowhere"},
        {{"--out", folder + "/missing/out.mp4"}, "cannot write " + folder + "/missing/out.mp4"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = {"--data", kDataDir, "--out", out};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const RunResult run = Record(arguments, folder);
        std::string shown;
        for (const std::string& a : c.arguments)
            shown += a + " ";
        EXPECT_EQ(run.exitCode, 1) << shown;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << shown << "gave: " << run.errors;
        EXPECT_FALSE(Exists(out)) << shown;
        EXPECT_FALSE(Exists(out + ".part")) << shown;
    }
}

// x264 writes its settings into the stream as text; the sub-pixel refinement level tells
// the presets apart (0 for ultrafast up to 10 for veryslow).
TEST(RecorderPreset, TheChosenPresetEncodesTheFileAndUltrafastIsTheDefault) {
    const Scratch scratch;
    const std::string& folder = scratch.path;
    struct Case {
        std::vector<std::string> arguments;
        std::string setting;
    };
    const Case cases[] = {
        {{}, " subme=0 "},
        {{"--preset", "veryfast"}, " subme=2 "},
        {{"--preset", "faster"}, " subme=4 "},
        {{"--preset", "veryslow"}, " subme=10 "},
    };
    for (const Case& c : cases) {
        const std::string out = folder + "/preset.mkv";
        std::vector<std::string> arguments = {"--size", "64x48",  "--fps",  "24",    "--to",
                                              "200",    "--data", kDataDir, "--out", out};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const std::string shown = c.arguments.empty() ? "no --preset" : c.arguments[1];
        const RunResult run = Record(arguments, folder);
        ASSERT_EQ(run.exitCode, 0) << shown << ": " << run.errors;
        const std::string file = ReadText(out);
        const size_t options = file.find("options: ");
        ASSERT_NE(options, std::string::npos) << shown << ": no x264 settings in the file";
        EXPECT_NE(file.find(c.setting, options), std::string::npos)
            << shown << ": " << file.substr(options, file.find('\0', options) - options);
        EXPECT_EQ(ReadMovie(out).error, "") << shown;
    }
}

TEST(RecorderRefusal, OutsideTheRunFolderWithoutDataItSaysWhereToRun) {
    const Scratch scratch;
    const std::string& folder = scratch.path;
    // posix_spawn inherits the working directory: run it from the empty scratch folder.
    char here[4096];
    ASSERT_TRUE(::getcwd(here, sizeof here));
    ASSERT_EQ(::chdir(folder.c_str()), 0);
    const pid_t pid = Start({"--out", "out.mp4"}, folder);
    ASSERT_EQ(::chdir(here), 0);
    const RunResult run = Finish(pid, folder);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("no data folder here"), std::string::npos) << run.errors;
}

TEST(RecorderInterrupt, LeavesNothingUnderTheOutputsName) {
    const Scratch scratch;
    const std::string& folder = scratch.path;
    const std::string out = folder + "/whole.mp4";
    const pid_t pid = Start({"--size", "320x240", "--data", kDataDir, "--out", out}, folder);
    ASSERT_GT(pid, 0);
    // The temporary file appears before start-up; stop the run once a frame is stored.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    while (ReadText(folder + "/stderr.txt").find("frames") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(Exists(out + ".part"));
    ::kill(pid, SIGINT);
    const RunResult run = Finish(pid, folder);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("interrupted"), std::string::npos) << run.errors;
    EXPECT_FALSE(Exists(out));
    EXPECT_FALSE(Exists(out + ".part"));
}

} // namespace
