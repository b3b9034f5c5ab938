// Voice code of the pitched instruments. Each note is rendered on its own from silence to the end
// of its release, with a fresh oscillator state and a seed derived from its time and pitch, so the
// voices need no shared state and the render is the same on every run.
#include "Synths.h"

#include "Drums.h"
#include "Envelope.h"
#include "Filter.h"
#include "Oscillator.h"
#include "Random.h"
#include "Timeline.h"

#include <algorithm>
#include <cmath>

namespace soundtrack {

namespace {

// A double, so that i / kRate with an integer i gives fractional seconds.
constexpr double kRate = kSampleRate;

// Time counts in whole milliseconds: 1.5 s at pitch 60 gives 1500 * 131 + 420 = 196920. Notes with
// the same time and pitch get the same seed and so the same phases.
uint64_t SeedOf(const Note& n) {
    return static_cast<uint64_t>(std::llround(n.time * 1000.0)) * 131 + static_cast<uint64_t>(n.pitch * 7.0);
}

} // namespace

// Each note is seven detuned saws, panned apart and summed under one envelope. Notes add to what
// `out` already holds, so chords stack.
void PadSynth::Render(const std::vector<Note>& notes, const Automation& width, StereoBuffer& out) {
    static const double kDetuneCents[7] = {-19.0, -11.0, -5.0, 0.0, 5.5, 12.0, 20.0};
    // Pan positions by saw, mirrored about the centre so the chord stays balanced. Flat and sharp
    // saws fall on both sides.
    static const double kSpread[7] = {-1.0, 0.66, -0.33, 0.0, 0.33, -0.66, 1.0};
    Envelope env{0.35, 1.0, 0.85, 0.45};
    for (const Note& n : notes) {
        size_t start = StartSample(n.time);
        // The writes below are not bounds-checked, so the count has to keep start + i inside
        // `out`. The same holds for every voice in these synths.
        size_t count = SamplesFrom(start, env.Duration(n.length), out.Frames());
        Random phases(SeedOf(n));
        Oscillator saws[7];
        double base = MidiToHz(n.pitch);
        for (int k = 0; k < 7; ++k) {
            // Random start phases keep the saws from all wrapping together at the attack, which
            // would sound as a hard spike.
            saws[k] = Oscillator(phases.Unit());
            // 1200 cents make an octave: -19 cents is a factor of 0.989, which turns 440 Hz into
            // about 435.2 Hz.
            saws[k].SetIncrement(base * std::pow(2.0, kDetuneCents[k] / 1200.0) / kRate);
        }
        float gainsLeft[7], gainsRight[7];
        // Read once at the note's start, so a width change during a held note is heard only from
        // the next one. Width 0 puts all saws in the centre.
        double w = width.At(n.time);
        for (int k = 0; k < 7; ++k)
            PanGains(static_cast<float>(kSpread[k] * w), gainsLeft[k], gainsRight[k]);
        const double level = n.velocity * 0.11;
        EnvelopeCursor cursor(env, n.length, kRate);
        for (size_t i = 0; i < count; ++i) {
            double a = cursor.Next() * level;
            double l = 0.0, r = 0.0;
            for (int k = 0; k < 7; ++k) {
                double s = saws[k].Saw();
                l += s * gainsLeft[k];
                r += s * gainsRight[k];
            }
            out.left[start + i] += static_cast<float>(l * a);
            out.right[start + i] += static_cast<float>(r * a);
        }
    }
}

// A saw and a slightly sharp square go through a closing low-pass, with a sine an octave below.
// Both channels get the same value, which keeps the bass centred.
void BassSynth::Render(const std::vector<Note>& notes, StereoBuffer& out) {
    Envelope env{0.003, 0.25, 0.6, 0.025};
    for (const Note& n : notes) {
        size_t start = StartSample(n.time);
        size_t count = SamplesFrom(start, env.Duration(n.length), out.Frames());
        double hz = MidiToHz(n.pitch);
        Oscillator saw, square(0.25), sub;
        saw.SetIncrement(hz / kRate);
        square.SetIncrement(hz * 1.003 / kRate);
        sub.SetIncrement(hz * 0.5 / kRate);
        StateVariableFilter lp;
        double open = 200.0 + n.timbre * 1800.0;
        EnvelopeCursor cursor(env, n.length, kRate);
        for (size_t i = 0; i < count; ++i) {
            // The filter is updated every 16 samples, about 0.36 ms at 44100 Hz, to save the
            // exponential. Sample 0 is included, so the cutoff is set before the filter is first
            // used. With timbre 0.5 it starts 2475 Hz above 1.5 times the note's frequency and
            // settles 275 Hz above it.
            double t = i / kRate;
            if (i % 16 == 0)
                lp.Set(hz * 1.5 + open * (0.25 + 2.0 * std::exp(-t / 0.07)), 0.35, kRate);
            double raw = 0.55 * saw.Saw() + 0.35 * square.Square();
            // The sine is added after the filter, so the closing cutoff cannot thin out the lowest
            // octave.
            double v = (lp.Low(raw) + 0.3 * sub.Sine()) * cursor.Next() * n.velocity * 0.5;
            out.left[start + i] += static_cast<float>(v);
            out.right[start + i] += static_cast<float>(v);
        }
    }
}

void BassSynth::RenderSub(const std::vector<Note>& notes, StereoBuffer& out) {
    Envelope env{0.06, 1.0, 1.0, 0.25};
    for (const Note& n : notes) {
        size_t start = StartSample(n.time);
        size_t count = SamplesFrom(start, env.Duration(n.length), out.Frames());
        Oscillator sine;
        // Sounds an octave below the written pitch: note 45, 110 Hz, is played at 55 Hz.
        sine.SetIncrement(MidiToHz(n.pitch - 12.0) / kRate);
        EnvelopeCursor cursor(env, n.length, kRate);
        for (size_t i = 0; i < count; ++i) {
            double s = sine.Sine();
            // The cube adds a weak third harmonic: s + 0.12 s^3 equals 1.09 sin x - 0.03 sin 3x.
            double v = (s + 0.12 * s * s * s) * cursor.Next() * n.velocity * 0.5;
            out.left[start + i] += static_cast<float>(v);
            out.right[start + i] += static_cast<float>(v);
        }
    }
}

void PluckSynth::Render(const std::vector<Note>& notes, StereoBuffer& out) {
    Envelope env{0.002, 0.16, 0.0, 0.04};
    for (const Note& n : notes) {
        size_t start = StartSample(n.time);
        // A 0.1 s note still rings as if held for 0.35 s, so short notes do not choke the pluck.
        // The sample count and the cursor must both use this value, or the envelope and the
        // rendered length would disagree.
        double hold = std::max(n.length, 0.35);
        size_t count = SamplesFrom(start, env.Duration(hold), out.Frames());
        double hz = MidiToHz(n.pitch);
        Oscillator saw, square(0.5);
        saw.SetIncrement(hz * 0.997 / kRate);
        square.SetIncrement(hz * 1.004 / kRate);
        StateVariableFilter lp;
        float pl, pr;
        PanGains(n.pan, pl, pr);
        EnvelopeCursor cursor(env, hold, kRate);
        for (size_t i = 0; i < count; ++i) {
            double t = i / kRate;
            // The cutoff falls towards the note's own frequency, never below it, so the
            // fundamental survives as the brightness fades. With timbre 0.5 it starts 3900 Hz
            // above.
            if (i % 16 == 0)
                lp.Set(hz + (400.0 + 7000.0 * n.timbre) * std::exp(-t / 0.09), 0.3, kRate);
            double raw = 0.5 * saw.Saw() + 0.4 * square.Square();
            double v = lp.Low(raw) * cursor.Next() * n.velocity * 0.45;
            out.Add(start + i, static_cast<float>(v), pl, pr);
        }
    }
}

// Glides from the preceding entry of the list, so the notes have to be in time order.
void LeadSynth::Render(const std::vector<Note>& notes, StereoBuffer& out) {
    Envelope env{0.008, 0.35, 0.7, 0.09};
    for (size_t index = 0; index < notes.size(); ++index) {
        const Note& n = notes[index];
        double fromPitch = n.pitch;
        if (index > 0) {
            const Note& previous = notes[index - 1];
            // Slides only when the two notes touch within 20 ms. After a note ending at 1.50 s,
            // one at 1.51 s glides, while one at 1.53 s starts on its own pitch.
            if (std::fabs(previous.time + previous.length - n.time) < 0.02)
                fromPitch = previous.pitch;
        }
        size_t start = StartSample(n.time);
        size_t count = SamplesFrom(start, env.Duration(n.length), out.Frames());
        Random phases(SeedOf(n));
        // The three draws happen in this order, so reordering the oscillators would change the
        // rendered samples.
        Oscillator sawA(phases.Unit()), sawB(phases.Unit()), square(phases.Unit());
        StateVariableFilter lp;
        float pl, pr;
        PanGains(n.pan, pl, pr);
        EnvelopeCursor cursor(env, n.length, kRate);
        for (size_t i = 0; i < count; ++i) {
            double t = i / kRate;
            // The oscillators also get their increments here. Without the update at i = 0 they
            // would stand still for the first samples.
            if (i % 16 == 0) {
                // The remaining distance shrinks by a factor of e every 25 ms: four semitones are
                // down to about 1.5 after that time.
                double glide = std::exp(-t / 0.025);
                // Vibrato waits 0.25 s, then grows over 0.3 s to 0.12 semitones, so short notes
                // stay steady.
                double vibrato =
                    t > 0.25 ? 0.12 * std::min(1.0, (t - 0.25) / 0.3) * std::sin(kTwoPi * 5.4 * t) : 0.0;
                double hz = MidiToHz(n.pitch + (fromPitch - n.pitch) * glide + vibrato);
                sawA.SetIncrement(hz * 0.996 / kRate);
                sawB.SetIncrement(hz * 1.004 / kRate);
                square.SetIncrement(hz * 0.5 / kRate);
                // With timbre 0.5 the cutoff falls from 4900 Hz towards 2300 Hz.
                lp.Set(900.0 + (1500.0 + 5000.0 * n.timbre) * (0.35 + 0.65 * std::exp(-t / 0.2)), 0.25,
                       kRate);
            }
            double raw = 0.45 * sawA.Saw() + 0.45 * sawB.Saw() + 0.25 * square.Square();
            double v = lp.Low(raw) * cursor.Next() * n.velocity * 0.38;
            out.Add(start + i, static_cast<float>(v), pl, pr);
        }
    }
}

// Frequency modulation makes the bell: a sine at 3.5 times the note's frequency bends the
// carrier's phase, which gives overtones off the harmonic series. A quiet, slightly sharp octave
// partial is added.
void BellSynth::Render(const std::vector<Note>& notes, StereoBuffer& out) {
    for (const Note& n : notes) {
        // The note rings for 2.5 s beyond its written length.
        const double length = n.length + 2.5;
        size_t start = StartSample(n.time);
        size_t count = SamplesFrom(start, length, out.Frames());
        double hz = MidiToHz(n.pitch);
        float pl, pr;
        PanGains(n.pan, pl, pr);
        double carrier = 0.0, modulator = 0.0, partial = 0.0;
        // Decays as running products: exp(-t / tau) advanced one sample at a time.
        const double indexStep = std::exp(-1.0 / (0.35 * kRate)), bodyStep = std::exp(-1.0 / (1.1 * kRate)),
                     partialStep = std::exp(-1.0 / (0.5 * kRate));
        double indexDecay = 1.0, bodyDecay = 1.0, partialDecay = 1.0;
        for (size_t i = 0; i < count; ++i) {
            double t = i / kRate;
            // The modulation depth decays faster than the body, 0.35 s against 1.1 s, so the tone
            // starts bright and ends close to a pure sine.
            double index = (0.6 + 2.6 * n.timbre) * indexDecay;
            carrier += hz / kRate;
            modulator += hz * 3.5 / kRate;
            partial += hz * 2.001 / kRate;
            double fm = std::sin(kTwoPi * carrier + index * std::sin(kTwoPi * modulator));
            double v = fm * bodyDecay + 0.25 * std::sin(kTwoPi * partial) * partialDecay;
            // Advanced after use, so sample 0 gets the full value 1.
            indexDecay *= indexStep;
            bodyDecay *= bodyStep;
            partialDecay *= partialStep;
            // The carrier does not start at phase zero, so a 1.5 ms ramp from silence avoids a
            // click.
            double attack = std::min(1.0, t / 0.0015);
            // Fades the last 50 ms to zero. With a written length near zero the body is still at
            // about a tenth of its level then, and stopping there would click.
            double taper = std::min(1.0, (length - t) / 0.05);
            out.Add(start + i, static_cast<float>(v * attack * taper * n.velocity * 0.3), pl, pr);
        }
    }
}

} // namespace soundtrack
