// The MP3 the build wrote into the run folder, as the demo's decoder will see it.
#include "LoudnessMeter.h"
#include "Mp3Decoding.h"
#include "OnsetDetector.h"
#include "RenderedTrack.h"
#include "StereoMeter.h"
#include "Timeline.h"
#include "TruePeakMeter.h"

#include <mpg123.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

using namespace soundtrack;

namespace {

const DecodedMp3& Decoded() {
    static const DecodedMp3 decoded = DecodeMp3(VEMTRA_MUSIC_FILE);
    return decoded;
}

} // namespace

TEST(SoundtrackMp3Test, DecodesWithoutAnyErrorOrWarning) {
    const DecodedMp3& mp3 = Decoded();
    ASSERT_TRUE(mp3.opened) << VEMTRA_MUSIC_FILE;
    for (const std::string& problem : mp3.problems)
        ADD_FAILURE() << problem;
}

TEST(SoundtrackMp3Test, Is44100HzStereoAt192kbitOrMore) {
    const DecodedMp3& mp3 = Decoded();
    EXPECT_EQ(mp3.rate, 44100);
    EXPECT_EQ(mp3.channels, 2);
    EXPECT_EQ(mp3.encoding, MPG123_ENC_SIGNED_16);
    EXPECT_EQ(mp3.layer, 3);
    EXPECT_GE(mp3.minBitRate, 192);
    double seconds = mp3.pcm.size() / 2.0 / 44100.0;
    EXPECT_GE(seconds, kDemoEnd);
    EXPECT_LE(seconds, 92.0);
}

TEST(SoundtrackMp3Test, PlaysInSyncWithTheRenderedTrack) {
    // Gapless decoding removes the encoder's delay: the decoded audio lines up with the render
    // sample for sample, so the cues land where the picture has them.
    const DecodedMp3& mp3 = Decoded();
    const std::vector<int16_t>& rendered = SharedTrack().pcm;
    ASSERT_GT(mp3.pcm.size(), static_cast<size_t>(60 * 44100 * 2));
    ASSERT_EQ(mp3.pcm.size(), rendered.size());
    const size_t from = 40 * 44100, length = 44100;
    long bestLag = 0;
    double best = -1.0;
    for (long lag = -2000; lag <= 2000; ++lag) {
        double sum = 0.0;
        for (size_t i = from; i < from + length; i += 3)
            sum += static_cast<double>(rendered[2 * i]) * mp3.pcm[2 * (i + lag)];
        if (sum > best) {
            best = sum;
            bestLag = lag;
        }
    }
    EXPECT_EQ(bestLag, 0);
}

TEST(SoundtrackMp3Test, KeepsPeakAndLoudnessAfterEncoding) {
    StereoBuffer audio = FromInterleaved(Decoded().pcm);
    ASSERT_GT(audio.Frames(), 0u);
    EXPECT_LE(TruePeakMeter::MaximumDb(audio), -1.0);
    double lufs = LoudnessMeter(audio, kSampleRate).Integrated();
    EXPECT_GE(lufs, -16.0);
    EXPECT_LE(lufs, -12.0);
}

TEST(SoundtrackMp3Test, KeepsItsStereoImageAndTopEndAfterEncoding) {
    // Joint stereo coding may thin the side signal and the encoder's low-pass the top end:
    // the file the demo plays must still have both.
    StereoBuffer audio = FromInterleaved(Decoded().pcm);
    StereoFigures f = StereoMeter::Measure(audio, kSampleRate, 0.0, kDemoEnd);
    std::printf("decoded: true peak %.2f dBTP, %.2f LUFS, side %.2f dB below mid, correlation %.3f "
                "(below 150 Hz %.3f), above 6 kHz %.2f dB\n",
                TruePeakMeter::MaximumDb(audio), LoudnessMeter(audio, kSampleRate).Integrated(),
                -f.sideToMidDb, f.correlation, f.lowCorrelation, f.highShareDb);
    EXPECT_GT(f.sideToMidDb, -11.0);
    EXPECT_LT(f.correlation, 0.85);
    EXPECT_GT(f.lowCorrelation, 0.97);
    EXPECT_GT(f.highShareDb, -16.0);
}

TEST(SoundtrackMp3Test, MarksEveryCueAfterEncoding) {
    StereoBuffer audio = FromInterleaved(Decoded().pcm);
    ASSERT_GT(audio.Frames(), static_cast<size_t>(kFadeOut * kSampleRate));
    OnsetDetector detector(audio, kSampleRate);
    for (const Cue& cue : kAccents)
        EXPECT_NEAR(detector.Near(cue.time, 0.06).time, cue.time, 0.020) << cue.name;
}
