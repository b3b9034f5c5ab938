// The soundtrack stream: a short MP3 made by the test plays through SDL's disk audio
// driver, and the PCM the device received is the decoded file from its first sample
// on, after nothing but the silence of the paused device. Missing files, missing
// devices and damaged files leave a silent demo whose calls stay harmless.
#include <gtest/gtest.h>

#include <lame/lame.h>
#include <mpg123.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "runtime/Music.h"
#include "tests/support/TestSupport.h"

namespace {

// A tone that sweeps up and swells in, louder on the left: every sample is distinct
// enough that a slip by one frame or a swapped channel shows.
std::vector<unsigned char> EncodeMp3(double seconds, int rate, int channels) {
    const int frames = static_cast<int>(seconds * rate);
    std::vector<short> pcm(static_cast<size_t>(frames) * channels);
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double tone = std::sin(2 * M_PI * (220 + 400 * t) * t) * std::min(1.0, 0.2 + t * 4);
        pcm[i * channels] = static_cast<short>(12000 * tone);
        if (channels == 2)
            pcm[i * channels + 1] = static_cast<short>(6000 * tone);
    }
    lame_global_flags* lame = lame_init();
    lame_set_in_samplerate(lame, rate);
    lame_set_out_samplerate(lame, rate);
    lame_set_num_channels(lame, channels);
    lame_set_mode(lame, channels == 2 ? JOINT_STEREO : MONO);
    lame_set_brate(lame, 128);
    lame_set_bWriteVbrTag(lame, 0);
    lame_init_params(lame);
    std::vector<unsigned char> mp3(static_cast<size_t>(frames) * 2 + 7200);
    int size = channels == 2 ? lame_encode_buffer_interleaved(lame, pcm.data(), frames, mp3.data(),
                                                              static_cast<int>(mp3.size()))
                             : lame_encode_buffer(lame, pcm.data(), pcm.data(), frames, mp3.data(),
                                                  static_cast<int>(mp3.size()));
    size += lame_encode_flush(lame, mp3.data() + size, static_cast<int>(mp3.size()) - size);
    lame_close(lame);
    mp3.resize(static_cast<size_t>(std::max(size, 0)));
    return mp3;
}

// The whole file decoded as the stream decodes it: 44100 Hz, stereo, signed 16 bits, with
// the decoder's resampler only for a file it cannot play at that rate otherwise.
std::vector<int16_t> DecodeWhole(const std::string& path) {
    mpg123_init();
    std::vector<int16_t> samples;
    for (bool forceRate : {false, true}) {
        mpg123_handle* decoder = mpg123_new(nullptr, nullptr);
        mpg123_param2(decoder, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_FORCE_STEREO, 0);
        if (forceRate)
            mpg123_param2(decoder, MPG123_FORCE_RATE, 44100, 0);
        mpg123_format_none(decoder);
        mpg123_format(decoder, 44100, MPG123_STEREO, MPG123_ENC_SIGNED_16);
        long rate = 0;
        int channels = 0, encoding = 0;
        const bool opened = mpg123_open(decoder, path.c_str()) == MPG123_OK;
        if (opened && mpg123_getformat(decoder, &rate, &channels, &encoding) == MPG123_OK && rate == 44100 &&
            channels == MPG123_STEREO && encoding == MPG123_ENC_SIGNED_16) {
            int16_t chunk[8192];
            size_t bytes = 0;
            int result;
            do {
                result = mpg123_read(decoder, chunk, sizeof chunk, &bytes);
                samples.insert(samples.end(), chunk, chunk + bytes / 2);
            } while (result == MPG123_OK || result == MPG123_NEW_FORMAT);
        }
        if (opened)
            mpg123_close(decoder);
        mpg123_delete(decoder);
        if (!samples.empty())
            break;
    }
    return samples;
}

std::vector<int16_t> ReadCapture(const std::string& path) {
    const std::vector<unsigned char> bytes = ReadFileBytes(path);
    std::vector<int16_t> samples(bytes.size() / 2);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return samples;
}

size_t FirstSound(const std::vector<int16_t>& samples) {
    size_t i = 0;
    while (i < samples.size() && samples[i] == 0)
        ++i;
    return i;
}

class MusicTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ::mkdir("data", 0777);
        ::mkdir("data/music", 0777);
        capturePath = scratch.path() + "/capture.raw";
        UseDriver("disk");
        setenv("SDL_DISKAUDIOFILE", capturePath.c_str(), 1);
    }
    void TearDown() override {
        CloseMusic();
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
    }
    static void UseDriver(const char* driver) { setenv("SDL_AUDIODRIVER", driver, 1); }

    // The PCM the device has been handed so far, as the disk driver wrote it.
    std::vector<int16_t> Captured() const { return ReadCapture(capturePath); }

    // Waits until the capture satisfies `ready`, at most `seconds` (the disk driver runs
    // in real time); answers the capture as it then stands.
    template <typename Ready> std::vector<int16_t> WaitForCapture(double seconds, Ready ready) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        std::vector<int16_t> captured = Captured();
        while (!ready(captured) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            captured = Captured();
        }
        return captured;
    }

    // Plays the open stream until the device has been handed the whole decoded file and
    // two buffers after it, then closes it; answers the capture.
    std::vector<int16_t> PlayToTheEnd(const std::vector<int16_t>& decoded) {
        PlayMusic();
        const size_t musicStart = FirstSound(decoded);
        const std::vector<int16_t> captured = WaitForCapture(10, [&](const std::vector<int16_t>& c) {
            const size_t start = FirstSound(c);
            return start < c.size() && start >= musicStart &&
                   c.size() >= start - musicStart + decoded.size() + kTailSamples;
        });
        CloseMusic();
        EXPECT_EQ(nullptr, musicStream);
        return captured;
    }

    // The capture is the decoded file from its first sample on, after nothing but the
    // silence of the paused device and before nothing but silence: every frame, none twice.
    static void ExpectTheWholeFile(const std::vector<int16_t>& captured,
                                   const std::vector<int16_t>& decoded) {
        const size_t start = FirstSound(captured), musicStart = FirstSound(decoded);
        ASSERT_LT(start, captured.size()) << "the capture holds sound";
        ASSERT_GE(start, musicStart);
        const size_t offset = start - musicStart; // where the file's first sample landed
        ASSERT_EQ(0u, offset % 2) << "frames stay whole";
        ASSERT_GE(captured.size(), offset + decoded.size() + kTailSamples) << "the whole file is played";
        // The first 10 ms on their own, so a lost beginning is named as such.
        const size_t firstTenMs = std::min(decoded.size(), 2 * 441 + musicStart);
        EXPECT_TRUE(std::equal(decoded.begin(), decoded.begin() + firstTenMs, captured.begin() + offset))
            << "the first milliseconds of the music are heard";
        EXPECT_TRUE(std::equal(decoded.begin(), decoded.end(), captured.begin() + offset))
            << "the whole file, in order";
        EXPECT_EQ(captured.size(), offset + decoded.size() +
                                       FirstSound(std::vector<int16_t>(
                                           captured.begin() + offset + decoded.size(), captured.end())))
            << "only silence after the end";
    }

    // Two device buffers of 4096 stereo frames: what the device is handed after the end.
    static constexpr size_t kTailSamples = 2 * 4096 * 2;

    ScratchDirectory scratch;
    std::string capturePath;
};

} // namespace

TEST_F(MusicTest, TheDevicePlaysTheDecodedFileFromItsFirstSample) {
    WriteFileBytes("data/music/kelvaron.mp3", EncodeMp3(1.2, 44100, 2));
    const std::vector<int16_t> decoded = DecodeWhole("data/music/kelvaron.mp3");
    ASSERT_GT(decoded.size(), 2u * 44100);

    EXPECT_EQ(1, OpenMusic());
    ASSERT_NE(nullptr, musicStream);
    ExpectTheWholeFile(PlayToTheEnd(decoded), decoded);
}

TEST_F(MusicTest, MonoFilesAtOtherRatesPlayAsStereoAt44100) {
    WriteFileBytes("data/music/kelvaron.mp3", EncodeMp3(0.5, 22050, 1));
    const std::vector<int16_t> decoded = DecodeWhole("data/music/kelvaron.mp3");
    // Half a second, plus the encoder's delay and padding (a few frames of 576 samples).
    EXPECT_GE(decoded.size() / 2, 22050u);
    EXPECT_LE(decoded.size() / 2, 22050u + 4 * 2 * 576);
    OpenMusic();
    ASSERT_NE(nullptr, musicStream);
    const std::vector<int16_t> captured = PlayToTheEnd(decoded);
    ExpectTheWholeFile(captured, decoded);
    size_t loud = 0;
    for (size_t i = 0; i + 1 < captured.size(); i += 2) {
        EXPECT_EQ(captured[i], captured[i + 1]) << "both channels carry the mono signal";
        loud += std::abs(captured[i]) > 1000;
        if (captured[i] != captured[i + 1])
            break;
    }
    EXPECT_GT(loud, 1000u);
}

TEST_F(MusicTest, WithoutFileOrDeviceTheDemoIsSilentAndEveryCallHarmless) {
    struct Case {
        const char* name;
        const char* driver;
        std::vector<unsigned char> file; // empty: no file at all
    } cases[] = {{"no file", "disk", {}},
                 {"no device", "no-such-audio-driver", EncodeMp3(0.3, 44100, 2)},
                 {"not an MP3", "disk", std::vector<unsigned char>(3000, 'x')}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove("data/music/kelvaron.mp3");
        std::remove(capturePath.c_str());
        if (!c.file.empty())
            WriteFileBytes("data/music/kelvaron.mp3", c.file);
        UseDriver(c.driver);
        EXPECT_EQ(1, OpenMusic());
        EXPECT_EQ(nullptr, musicStream);
        PlayMusic();
        CloseMusic();
        CloseMusic();
        struct stat info;
        EXPECT_NE(0, ::stat(capturePath.c_str(), &info)) << "no device was opened";
    }
}

TEST_F(MusicTest, CloseWithoutOpenAndOpenTwiceAreHarmless) {
    CloseMusic();
    PlayMusic();
    WriteFileBytes("data/music/kelvaron.mp3", EncodeMp3(0.3, 44100, 2));
    OpenMusic();
    OpenMusic(); // a second start of the demo replaces the stream
    ASSERT_NE(nullptr, musicStream);
    PlayMusic();
    // The device's next buffer holds music (one buffer period; more on a busy machine).
    const std::vector<int16_t> captured =
        WaitForCapture(2, [](const std::vector<int16_t>& c) { return FirstSound(c) < c.size(); });
    EXPECT_LT(FirstSound(captured), captured.size()) << "playback starts at once";
    CloseMusic(); // cuts the music wherever it is
    EXPECT_EQ(nullptr, musicStream);
}
