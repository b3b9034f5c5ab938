// The rendered PCM, before encoding: deterministic, mastered within bounds, shaped like the
// picture (loudness per section, an audible accent at every cue) and free of DC and clicks.
#include "LoudnessMeter.h"
#include "OnsetDetector.h"
#include "RenderedTrack.h"
#include "StereoMeter.h"
#include "Timeline.h"
#include "TruePeakMeter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace soundtrack;

namespace {

// The moments of the demo the music must mark, as the picture has them; scene 5's cuts as a
// 60 Hz display shows them (its shot clock drops the fraction of every frame's millisecond).
const double kCueTimes[] = {Seconds(kMountainJolt),
                            Seconds(kScene2Start),
                            Seconds(kMetaballsSolid),
                            Seconds(kMetaballsTremble),
                            Seconds(kScene3Start),
                            Seconds(kLatticeSnow),
                            Seconds(kLatticeGreetings),
                            Seconds(kLatticeDarkens),
                            Seconds(kScene4Start),
                            Seconds(kCaveSurge1),
                            Seconds(kCaveJolt),
                            Seconds(kCaveSurge2),
                            Seconds(kCavePullBack),
                            Seconds(kScene5Start),
                            kSpaceCut1,
                            kSpaceCut2,
                            Seconds(kSpaceCredits),
                            kSpaceCut3,
                            Seconds(kSpaceFadeOut)};

} // namespace

// The second render is made directly, because SharedTrack returns the same stored copy on every
// call and would only be compared with itself. The sizes are asserted first, so a difference in
// length is told apart from a difference in samples.
TEST(SoundtrackRenderTest, RendersTheSameSamplesEveryTime) {
    RenderedTrack again = Soundtrack::Render();
    const RenderedTrack& first = SharedTrack();
    ASSERT_EQ(again.pcm.size(), first.pcm.size());
    EXPECT_TRUE(again.pcm == first.pcm) << "two renders differ";
}

TEST(SoundtrackRenderTest, LastsTheTrackLengthInStereo) {
    const RenderedTrack& track = SharedTrack();
    // The samples are interleaved, so two values make one frame: at 44100 Hz, 88200 values last
    // one second.
    double seconds = static_cast<double>(track.pcm.size()) / 2.0 / kSampleRate;
    EXPECT_GE(seconds, kDemoEnd);
    EXPECT_LE(seconds, 92.0);
    // The 16-bit samples and the StereoBuffer must cover the same frames, since the cases below
    // measure one or the other.
    EXPECT_EQ(track.audio.Frames() * 2, track.pcm.size());
}

TEST(SoundtrackRenderTest, IsMasteredWithinPeakAndLoudnessBounds) {
    const RenderedTrack& track = SharedTrack();
    // Measured on the 16-bit samples rather than on track.audio, so that whatever the conversion
    // changed is included.
    StereoBuffer pcm = FromInterleaved(track.pcm);
    // Half a decibel stricter than the -1.0 that Mp3FileTest allows after encoding, because lossy
    // coding can raise peaks.
    EXPECT_LE(TruePeakMeter::MaximumDb(pcm), -1.5) << "no headroom left for the encoder";
    double lufs = LoudnessMeter(pcm, kSampleRate).Integrated();
    EXPECT_GE(lufs, -16.0);
    EXPECT_LE(lufs, -12.0);
    // A single value at either end of the range fails the test. The lower bound is -32767, so a
    // limiter that clips symmetrically is noticed as well as one that reaches -32768.
    EXPECT_EQ(std::count_if(track.pcm.begin(), track.pcm.end(),
                            [](int16_t s) { return s >= 32767 || s <= -32767; }),
              0)
        << "clipped samples";
}

// Compares sections with each other, so a change of overall gain is left to the mastering test.
// The number added on the left is the least difference in decibels: if the first part of the intro
// measures -24, the second must be above -22.
TEST(SoundtrackRenderTest, LoudnessRisesAndFallsWithTheSections) {
    LoudnessMeter meter(SharedTrack().audio, kSampleRate);
    double introStart = meter.IntegratedBetween(0.0, 8.4);
    double introEnd = meter.IntegratedBetween(8.4, kBeatIn);
    double metaballs = meter.IntegratedBetween(kBeatIn, kLattice);
    double breakdown = meter.IntegratedBetween(kLattice, kCave);
    double cave = meter.IntegratedBetween(kCave, kFinale);
    double finale = meter.IntegratedBetween(kFinale, kFadeOut);
    double fade = meter.IntegratedBetween(kFadeOut, kDemoEnd);
    EXPECT_LT(introStart + 2.0, introEnd) << "the intro builds up";
    EXPECT_LT(introEnd + 2.0, metaballs) << "the beat comes in";
    // The lattice must lie below the sections on both sides of it and below the finale, so raising
    // it alone can break three checks.
    EXPECT_LT(breakdown + 1.5, metaballs) << "the lattice is a breakdown";
    EXPECT_LT(breakdown + 1.5, cave) << "the cave has the full beat";
    EXPECT_LT(breakdown + 1.5, finale);
    EXPECT_LT(fade + 3.0, finale) << "the end fades";
}

// Expected times come from kCueTimes, not from the kAccents table that Mp3FileTest uses, so an
// accent moved in that table alone still fails here.
TEST(SoundtrackRenderTest, MarksEveryCueWithAnAudibleAccent) {
    OnsetDetector detector(SharedTrack().audio, kSampleRate);
    for (double cue : kCueTimes) {
        Onset o = detector.Near(cue, 0.06);
        // For a cue at 12.000 s, an onset at 12.015 s passes and one at 12.025 s fails.
        EXPECT_NEAR(o.time, cue, 0.020) << "cue at " << cue << " s";
        // The right time is not enough, as a faint onset near the cue would satisfy the check
        // above.
        EXPECT_GT(o.prominence, 1.4) << "cue at " << cue << " s does not stand out";
    }
}

TEST(SoundtrackRenderTest, StartsAndEndsInSilenceWithoutDcOffset) {
    const RenderedTrack& track = SharedTrack();
    const StereoBuffer& audio = track.audio;
    // Values 0 and 1 are the left and right samples of the first frame. The loop below likewise
    // starts on a left sample, because the end time is cut to a whole frame before it is doubled.
    EXPECT_EQ(track.pcm[0], 0);
    EXPECT_EQ(track.pcm[1], 0);
    // Silent from the demo's end on.
    for (size_t i = static_cast<size_t>(kDemoEnd * kSampleRate) * 2; i < track.pcm.size(); ++i)
        ASSERT_EQ(track.pcm[i], 0) << "sound after the end at sample " << i / 2;
    // The mean of every second is tiny: no DC, no slow drift.
    for (size_t s = 0; s + kSampleRate <= audio.Frames(); s += kSampleRate) {
        // Signs are kept, so an oscillation cancels itself out over the second while an offset
        // remains. The channels are summed apart, or opposite offsets would hide each other. A
        // last stretch shorter than a second is not averaged.
        double left = 0.0, right = 0.0;
        for (size_t i = s; i < s + kSampleRate; ++i) {
            left += audio.left[i];
            right += audio.right[i];
        }
        EXPECT_LT(std::fabs(left / kSampleRate), 2e-3) << "second " << s / kSampleRate;
        EXPECT_LT(std::fabs(right / kSampleRate), 2e-3) << "second " << s / kSampleRate;
    }
}

TEST(SoundtrackRenderTest, HasAStereoImageWithTheLowEndCentredAndAFullTopEnd) {
    const StereoBuffer& audio = SharedTrack().audio;
    // Stops at kDemoEnd, leaving out the silent tail.
    StereoFigures whole = StereoMeter::Measure(audio, kSampleRate, 0.0, kDemoEnd);
    // Together with the next check this keeps the side signal between 11 and 4 dB below the mid,
    // roughly 0.28 to 0.63 of its amplitude.
    EXPECT_GT(whole.sideToMidDb, -11.0) << "near mono";
    EXPECT_LT(whole.sideToMidDb, -4.0) << "so wide that it falls apart in mono";
    EXPECT_LT(whole.correlation, 0.85);
    EXPECT_GT(whole.correlation, 0.5);
    EXPECT_GT(whole.lowCorrelation, 0.97) << "the kick and the bass are off the centre";
    EXPECT_GT(whole.highShareDb, -16.0) << "thin above 6 kHz";
    // Every section with a beat has its width, not only the pads of the finale.
    for (const Section& s : kSections) {
        // A section starting exactly at kBeatIn is measured; one starting exactly at kFadeOut is
        // not.
        if (s.start < kBeatIn || s.start >= kFadeOut)
            continue;
        // The limits are a little looser than those for the whole track, 0.9 against 0.85 and 0.95
        // against 0.97.
        StereoFigures part = StereoMeter::Measure(audio, kSampleRate, s.start, s.end);
        EXPECT_LT(part.correlation, 0.9) << s.name;
        EXPECT_GT(part.lowCorrelation, 0.95) << s.name;
    }
}
