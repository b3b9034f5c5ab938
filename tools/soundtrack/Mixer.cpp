// Bus layout: kick, drums (snare, clap, hats, crash), bass (bass and sub), pads, arpeggio and
// stabs, lead, bells, effects. Pads, bass and arpeggio duck under the kick (the pumping of the
// style); reverb and echo are sends shared by all buses.
#include "Mixer.h"

#include "Drums.h"
#include "Filter.h"
#include "FxSounds.h"
#include "Oscillator.h"
#include "Reverb.h"
#include "Synths.h"
#include "Timeline.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace soundtrack {

namespace {

// Renders the score bus by bus into one scratch buffer and adds each result to the dry mix and,
// scaled again, to the reverb and echo sends. The duck curves are computed first from the kicks,
// because several buses read them while they render. Once all buses are in, the echo is processed
// and partly fed to the reverb, the reverb runs, and both returns join the mix. Time in seconds is
// sample index over kRate throughout, which keeps automation, ducking and tremolo aligned.
constexpr double kRate = kSampleRate;

// Gain curve of the kick's side-chain: a 4 ms dip of `depth` recovering over `recovery` seconds.
std::vector<float> DuckCurve(const std::vector<Hit>& kicks, size_t frames, double depth, double recovery) {
    std::vector<float> duck(frames, 1.0f);
    for (const Hit& k : kicks) {
        // Starting early lets the ramp finish on the kick itself, so the gain is lowest at the
        // hit.
        size_t start = StartSample(k.time - 0.004);
        size_t count = SamplesFrom(start, recovery + 0.004, frames);
        for (size_t i = 0; i < count; ++i) {
            double t = i / kRate;
            double attack = std::min(1.0, t / 0.004);
            double rest = t < 0.004 ? 1.0 : 1.0 - (t - 0.004) / recovery;
            // With depth 0.6 and velocity 1 the gain is 0.4 at the hit and, halfway through the
            // recovery, 1 - 0.6 * 0.25 = 0.85. The square makes the return quick at first and
            // gentle at the end.
            double g = 1.0 - depth * k.velocity * attack * rest * rest;
            // Where dips overlap the deeper one wins; multiplying them would push close kicks
            // below the intended depth.
            duck[start + i] = std::min(duck[start + i], static_cast<float>(g));
        }
    }
    return duck;
}

// Low-pass both channels with a cutoff that follows an automation curve.
void SweepLowPass(StereoBuffer& bus, const Automation& cutoff, double resonance) {
    StateVariableFilter left, right;
    for (size_t i = 0; i < bus.Frames(); ++i) {
        // The cutoff is refreshed every 32 samples to save work. Sample 0 is included, so the
        // filters are set before their first use.
        if (i % 32 == 0) {
            double hz = cutoff.At(i / kRate);
            left.Set(hz, resonance, kRate);
            right.Set(hz, resonance, kRate);
        }
        bus.left[i] = static_cast<float>(left.Low(bus.left[i]));
        bus.right[i] = static_cast<float>(right.Low(bus.right[i]));
    }
}

// Multiplies the bus by whichever of the three curves are given; a null pointer leaves that factor
// out. A duck curve needs at least as many entries as the bus has frames.
void ApplyGain(StereoBuffer& bus, const Automation* level, const std::vector<float>* duck,
               const Automation* tremolo) {
    for (size_t i = 0; i < bus.Frames(); ++i) {
        double t = i / kRate;
        double g = level ? level->At(t) : 1.0;
        if (duck)
            g *= (*duck)[i];
        if (tremolo) {
            double depth = tremolo->At(t);
            // The phase counts from kTremble, where the cosine is 1 and the gain is untouched. A
            // depth of 0.5 then swings the gain between 1 and 0.5.
            if (depth > 0.0)
                g *= 1.0 - depth * (0.5 - 0.5 * std::cos(kTwoPi * 15.24 * (t - kTremble)));
        }
        bus.left[i] = static_cast<float>(bus.left[i] * g);
        bus.right[i] = static_cast<float>(bus.right[i] * g);
    }
}

} // namespace

StereoBuffer Mixer::Mix(const Score& score, size_t frames) {
    const std::vector<float> duckDeep = DuckCurve(score.kicks, frames, 0.6, 0.32);
    // The bass gets the deepest and shortest dip: a full-velocity kick leaves 0.15 of it, and it
    // is back after 0.13 s.
    const std::vector<float> duckBass = DuckCurve(score.kicks, frames, 0.85, 0.13);
    const std::vector<float> duckLight = DuckCurve(score.kicks, frames, 0.3, 0.25);

    struct Bus {
        // The sends are taken after the level, so changing level moves a bus's dry and wet parts
        // together.
        float level, reverb, echo;
        std::function<void(StereoBuffer&)> render; // renders and processes the bus into a zeroed buffer
    };
    const Bus buses[] = {
        {0.95f, 0.0f, 0.0f,
         [&](StereoBuffer& b) {
             for (const Hit& h : score.kicks)
                 Drums::Kick(b, h);
         }},
        {0.55f, 0.1f, 0.0f,
         [&](StereoBuffer& b) {
             for (const Hit& h : score.snares)
                 Drums::Snare(b, h);
             for (const Hit& h : score.claps)
                 Drums::Clap(b, h);
             for (const Hit& h : score.closedHats)
                 Drums::ClosedHat(b, h);
             for (const Hit& h : score.openHats)
                 Drums::OpenHat(b, h);
             for (const Hit& h : score.crashes)
                 Drums::Crash(b, h);
         }},
        {0.75f, 0.0f, 0.0f,
         [&](StereoBuffer& b) {
             BassSynth::Render(score.bass, b);
             BassSynth::RenderSub(score.sub, b);
             // Bass and sub are summed before this call, so both duck and tremble as one.
             ApplyGain(b, nullptr, &duckBass, &score.tremolo);
         }},
        {0.55f, 0.3f, 0.0f,
         [&](StereoBuffer& b) {
             PadSynth::Render(score.pad, score.padWidth, b);
             SweepLowPass(b, score.padCutoff, 0.15);
             ApplyGain(b, &score.padLevel, &duckDeep, &score.tremolo);
         }},
        {0.5f, 0.25f, 0.3f,
         [&](StereoBuffer& b) {
             PluckSynth::Render(score.arp, b);
             PluckSynth::Render(score.stabs, b);
             // Arpeggio and stabs share this sweep and the level curve below, so automating one
             // also shapes the other.
             SweepLowPass(b, score.arpCutoff, 0.2);
             ApplyGain(b, &score.arpLevel, &duckLight, nullptr);
         }},
        {0.75f, 0.22f, 0.25f, [&](StereoBuffer& b) { LeadSynth::Render(score.lead, b); }},
        {0.6f, 0.45f, 0.25f, [&](StereoBuffer& b) { BellSynth::Render(score.bells, b); }},
        {0.7f, 0.25f, 0.0f,
         [&](StereoBuffer& b) {
             for (const FxEvent& e : score.fx)
                 FxSounds::Render(e, b);
         }},
    };

    // One bus at a time through a scratch buffer keeps memory to five buffers.
    StereoBuffer mix(frames), reverbSend(frames), echoSend(frames), scratch(frames);
    for (const Bus& bus : buses) {
        // The buffer still holds the previous bus, which would otherwise be heard again in this
        // one.
        std::fill(scratch.left.begin(), scratch.left.end(), 0.0f);
        std::fill(scratch.right.begin(), scratch.right.end(), 0.0f);
        bus.render(scratch);
        mix.Mix(scratch, bus.level);
        if (bus.reverb > 0.0f)
            reverbSend.Mix(scratch, bus.level * bus.reverb);
        if (bus.echo > 0.0f)
            echoSend.Mix(scratch, bus.level * bus.echo);
    }
    // The order matters: the echo must be finished before it feeds the reverb, and the reverb must
    // have that input before it runs. This way the repeats get a reverb tail too.
    PingPongDelay(3 * kStepSeconds, 0.4, 3500.0).Process(echoSend);
    reverbSend.Mix(echoSend, 0.3f);
    Reverb(2.6, 5000.0, 0.025).Process(reverbSend);
    mix.Mix(echoSend, 0.45f);
    mix.Mix(reverbSend, 0.5f);
    return mix;
}

} // namespace soundtrack
