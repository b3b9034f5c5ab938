// Every sound of the synthesiser, rendered alone, starts from silence and returns to silence:
// the mix is a sum of such sounds through continuous filters and gains, so no join, cut or note
// boundary can click.
#include "Drums.h"
#include "FxSounds.h"
#include "Synths.h"
#include "Timeline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace soundtrack;

namespace {

// The test hands render a buffer of zeros, so whatever is in it afterwards comes from this one
// sound.
struct SoundCase {
    const char* name;
    std::function<void(StereoBuffer&)> render; // one sound starting at 0.5 s
};

// The fixed start of 0.5 s has to agree with the start frame that the silence test computes.
Note At(double pitch, double length, float velocity = 1.0f) {
    return Note{0.5, length, pitch, velocity, 0.0f, 1.0f};
}

// A sound is covered only if it has an entry here, and each entry must start at 0.5 s, or the
// check for an early start loses its meaning.
const SoundCase kSounds[] = {
    {"kick",
     [](StereoBuffer& b) {
         Drums::Kick(b, Hit{0.5, 1.0f});
     }},
    {"snare",
     [](StereoBuffer& b) {
         Drums::Snare(b, Hit{0.5, 1.0f});
     }},
    {"clap",
     [](StereoBuffer& b) {
         Drums::Clap(b, Hit{0.5, 1.0f});
     }},
    {"closed hat",
     [](StereoBuffer& b) {
         Drums::ClosedHat(b, Hit{0.5, 1.0f});
     }},
    {"open hat",
     [](StereoBuffer& b) {
         Drums::OpenHat(b, Hit{0.5, 1.0f});
     }},
    {"crash",
     [](StereoBuffer& b) {
         Drums::Crash(b, Hit{0.5, 1.0f});
     }},
    {"tom",
     [](StereoBuffer& b) {
         Drums::Tom(b, Hit{0.5, 1.0f}, 110.0);
     }},
    {"impact",
     [](StereoBuffer& b) {
         FxSounds::Render(FxEvent{FxKind::Impact, 0.5, 2.0, 1.0f}, b);
     }},
    {"riser",
     [](StereoBuffer& b) {
         FxSounds::Render(FxEvent{FxKind::Riser, 0.5, 1.5, 1.0f}, b);
     }},
    {"surge",
     [](StereoBuffer& b) {
         FxSounds::Render(FxEvent{FxKind::Surge, 0.5, 0.6, 1.0f}, b);
     }},
    {"snow burst",
     [](StereoBuffer& b) {
         FxSounds::Render(FxEvent{FxKind::SnowBurst, 0.5, 1.0, 1.0f}, b);
     }},
    {"reverse cymbal",
     [](StereoBuffer& b) {
         FxSounds::Render(FxEvent{FxKind::ReverseCymbal, 0.5, 1.2, 1.0f}, b);
     }},
    {"stepped rise",
     [](StereoBuffer& b) {
         FxSounds::Render(FxEvent{FxKind::SteppedRise, 0.5, 0.59, 1.0f}, b);
     }},
    {"pad",
     [](StereoBuffer& b) {
         PadSynth::Render({At(62, 1.0)}, Automation{{0.0, 1.0}}, b);
     }},
    {"bass", [](StereoBuffer& b) { BassSynth::Render({At(38, 0.1)}, b); }},
    {"sub", [](StereoBuffer& b) { BassSynth::RenderSub({At(50, 1.0)}, b); }},
    {"pluck", [](StereoBuffer& b) { PluckSynth::Render({At(69, 0.1)}, b); }},
    {"lead", [](StereoBuffer& b) { LeadSynth::Render({At(74, 0.4)}, b); }},
    {"bell", [](StereoBuffer& b) { BellSynth::Render({At(81, 0.5)}, b); }},
};

} // namespace

// Each sound gets a fresh buffer, which is scanned for its peak and its first and last frames that
// are not zero. The levels at those two frames, relative to the peak, show whether the sound
// begins or stops with a jump.
TEST(InstrumentTest, EverySoundStartsAndEndsInSilence) {
    for (const SoundCase& sound : kSounds) {
        // Eight seconds leave 7.5 s after the start for the sound and its tail.
        StereoBuffer buffer(static_cast<size_t>(8.0 * kSampleRate));
        sound.render(buffer);
        const size_t start = static_cast<size_t>(0.5 * kSampleRate);
        float peak = 0.0f;
        size_t first = buffer.Frames(), last = 0;
        for (size_t i = 0; i < buffer.Frames(); ++i) {
            float m = std::max(std::fabs(buffer.left[i]), std::fabs(buffer.right[i]));
            peak = std::max(peak, m);
            // Only exact zero counts as silence, so a tail that fades without ever reaching zero
            // runs to the end of the buffer and fails below.
            if (m > 0.0f) {
                first = std::min(first, i);
                last = i;
            }
        }
        // This has to be an ASSERT: for a silent sound first is still the buffer's length, and
        // level(first) would read past the end.
        ASSERT_GT(peak, 0.01f) << sound.name << " is silent";
        // One frame of slack allows for rounding of the start time.
        EXPECT_GE(first, start - 1) << sound.name << " starts early";
        EXPECT_LT(last + 1, buffer.Frames()) << sound.name << " runs past the buffer: its end is not tested";
        auto level = [&](size_t i) {
            return std::max(std::fabs(buffer.left[i]), std::fabs(buffer.right[i]));
        };
        // The limits scale with the sound: at a peak of 0.8 the first frame may reach 0.04 and the
        // last 0.008.
        EXPECT_LE(level(first), 0.05f * peak) << sound.name << " starts with a jump";
        EXPECT_LE(level(last), 0.01f * peak) << sound.name << " stops with a jump";
    }
}

TEST(InstrumentTest, SoundsNearTheEndOfTheBufferStopThere) {
    // A strike that does not fit writes up to the last frame and no further.
    StereoBuffer buffer(1000);
    // The strike begins at about frame 900 and has some 100 frames left.
    Drums::Crash(buffer, Hit{900.0 / kSampleRate, 1.0f});
    // The negative start places the beginning of this sound before frame 0, so the lower edge of
    // the buffer is exercised too.
    FxSounds::Render(FxEvent{FxKind::ReverseCymbal, -0.5, 1.0, 1.0f}, buffer);
    PadSynth::Render({Note{0.01, 5.0, 60.0, 1.0f}}, Automation{{0.0, 1.0}}, buffer);
    // The renderers must not grow the buffer to make room for a tail.
    EXPECT_EQ(buffer.Frames(), 1000u);
}
