// Effect synthesis. Events whose moment must be heard precisely (impacts, the first instant of a
// surge or of the snow) start with a sharp broadband transient exactly at their time; swells end
// with a short taper instead of a cut so nothing clicks.
#include "FxSounds.h"

#include "Drums.h"
#include "Filter.h"
#include "Oscillator.h"
#include "Random.h"
#include "Timeline.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace soundtrack {

namespace {

constexpr double kRate = kSampleRate;

uint64_t SeedOf(const FxEvent& e, uint64_t salt) {
    return static_cast<uint64_t>(std::llround(e.time * 1000.0)) * 977 + salt;
}

double Taper(double t, double length, double seconds) {
    double remaining = length - t;
    return remaining < seconds ? std::max(0.0, remaining / seconds) : 1.0;
}

} // namespace

void FxSounds::Render(const FxEvent& event, StereoBuffer& out) {
    switch (event.kind) {
    case FxKind::Impact:
        Impact(event, out);
        break;
    case FxKind::Riser:
        Riser(event, out);
        break;
    case FxKind::Surge:
        Surge(event, out);
        break;
    case FxKind::SnowBurst:
        SnowBurst(event, out);
        break;
    case FxKind::ReverseCymbal:
        ReverseCymbal(event, out);
        break;
    case FxKind::SteppedRise:
        SteppedRise(event, out);
        break;
    }
}

// Sub boom falling in pitch, a bright crack and a decorrelated noise tail.
void FxSounds::Impact(const FxEvent& e, StereoBuffer& out) {
    const double length = std::max(e.length, 0.5);
    size_t start = StartSample(e.time);
    size_t count = SamplesFrom(start, length, out.Frames());
    Random noiseLeft(SeedOf(e, 1)), noiseRight(SeedOf(e, 2));
    StateVariableFilter crackLeft, crackRight, tailLeft, tailRight;
    crackLeft.Set(2400.0, 0.2, kRate);
    crackRight.Set(2600.0, 0.2, kRate);
    tailLeft.Set(900.0, 0.0, kRate);
    tailRight.Set(900.0, 0.0, kRate);
    double phase = 0.0;
    for (size_t i = 0; i < count; ++i) {
        double t = i / kRate;
        double attack = std::min(1.0, t / 0.0006);
        double shape = attack * Taper(t, length, 0.05);
        phase += (36.0 + 90.0 * std::exp(-t / 0.09)) / kRate;
        double boom = std::tanh(2.0 * std::sin(kTwoPi * phase) * std::exp(-t / (0.28 * length))) * 0.8;
        double nl = noiseLeft.Bipolar(), nr = noiseRight.Bipolar();
        double crackEnv = std::exp(-t / 0.045);
        double tailEnv = 0.3 * std::exp(-t / (0.35 * length));
        double l = boom + 1.3 * crackLeft.Band(nl) * crackEnv + tailLeft.Low(nl) * tailEnv;
        double r = boom + 1.3 * crackRight.Band(nr) * crackEnv + tailRight.Low(nr) * tailEnv;
        out.left[start + i] += static_cast<float>(l * shape * e.velocity);
        out.right[start + i] += static_cast<float>(r * shape * e.velocity);
    }
}

// Noise through a band-pass whose centre climbs from 300 Hz to 9 kHz, growing louder to the end.
void FxSounds::Riser(const FxEvent& e, StereoBuffer& out) {
    size_t start = StartSample(e.time);
    size_t count = SamplesFrom(start, e.length, out.Frames());
    Random noiseLeft(SeedOf(e, 3)), noiseRight(SeedOf(e, 4));
    StateVariableFilter left, right;
    for (size_t i = 0; i < count; ++i) {
        double t = i / kRate;
        double f = t / e.length;
        if (i % 32 == 0) {
            double hz = 300.0 * std::pow(30.0, f);
            left.Set(hz, 0.55, kRate);
            right.Set(hz * 1.06, 0.55, kRate);
        }
        double env = std::min(1.0, t / 0.05) * f * f * Taper(t, e.length, 0.006) * e.velocity * 0.9;
        out.left[start + i] += static_cast<float>(left.Band(noiseLeft.Bipolar()) * env);
        out.right[start + i] += static_cast<float>(right.Band(noiseRight.Bipolar()) * env);
    }
}

// One swing forward and back over about 0.56 s, like the camera: a resonant noise sweep and a
// sub swell following the same sine, opened by a bright hit.
void FxSounds::Surge(const FxEvent& e, StereoBuffer& out) {
    const double length = e.length + 0.35;
    size_t start = StartSample(e.time);
    size_t count = SamplesFrom(start, length, out.Frames());
    Random noiseLeft(SeedOf(e, 5)), noiseRight(SeedOf(e, 6));
    StateVariableFilter left, right, hitFilter;
    hitFilter.Set(3000.0, 0.1, kRate);
    double subPhase = 0.0;
    for (size_t i = 0; i < count; ++i) {
        double t = i / kRate;
        double swing = std::sin(kTwoPi * t / 0.563);
        if (i % 32 == 0) {
            double hz = 1100.0 * std::pow(2.0, 2.2 * swing);
            left.Set(hz, 0.75, kRate);
            right.Set(hz * 1.1, 0.75, kRate);
        }
        double held = t < e.length ? 1.0 : std::exp(-(t - e.length) / 0.08);
        double env =
            std::min(1.0, t / 0.001) * (0.5 + 0.5 * std::fabs(swing)) * held * Taper(t, length, 0.02);
        double nl = noiseLeft.Bipolar(), nr = noiseRight.Bipolar();
        double hit = hitFilter.High(nl) * std::exp(-t / 0.03) * 1.2;
        subPhase += (55.0 + 25.0 * swing) / kRate;
        double sub = 0.45 * std::sin(kTwoPi * subPhase) * std::min(1.0, t / 0.003) * held;
        double l = (left.Band(nl) * 1.1 + hit) * env + sub * Taper(t, length, 0.02);
        double r = (right.Band(nr) * 1.1 + hit) * env + sub * Taper(t, length, 0.02);
        out.left[start + i] += static_cast<float>(l * e.velocity);
        out.right[start + i] += static_cast<float>(r * e.velocity);
    }
}

// TV static: sample-and-hold noise, a hit at the start, then a swell that peaks after 0.5 s like
// the snow on screen and falls away over the next half second.
void FxSounds::SnowBurst(const FxEvent& e, StereoBuffer& out) {
    const double length = 1.0;
    size_t start = StartSample(e.time);
    size_t count = SamplesFrom(start, length, out.Frames());
    Random noise(SeedOf(e, 7)), crackle(SeedOf(e, 8));
    StateVariableFilter hpLeft, hpRight;
    hpLeft.Set(700.0, 0.0, kRate);
    hpRight.Set(800.0, 0.0, kRate);
    double heldLeft = 0.0, heldRight = 0.0;
    for (size_t i = 0; i < count; ++i) {
        double t = i / kRate;
        if (i % 3 == 0) {
            heldLeft = noise.Bipolar();
            heldRight = noise.Bipolar();
        }
        double hit = std::min(1.0, t / 0.0008) * std::exp(-t / 0.06);
        // The swell peaks with the snow, then dips just before the greetings stab at 0.5 s so the
        // stab stands out, and returns softly for the fall.
        double swell;
        if (t < 0.47)
            swell = 0.55 * t / 0.47;
        else if (t < 0.5)
            swell = 0.55 * (1.0 - (t - 0.47) / 0.03);
        else
            swell = 0.25 * std::min(1.0, (t - 0.5) / 0.01) * (1.0 - (t - 0.5) / 0.5);
        double pops = crackle.Unit() < 0.002 ? 1.0 : 0.0;
        double env = (0.9 * hit + swell) * Taper(t, length, 0.02);
        double l = (hpLeft.High(heldLeft) + pops * 0.3) * env;
        double r = (hpRight.High(heldRight) + pops * 0.3) * env;
        out.left[start + i] += static_cast<float>(l * e.velocity);
        out.right[start + i] += static_cast<float>(r * e.velocity);
    }
}

// A crash rendered forwards into scratch space and added backwards, ending at time + length.
void FxSounds::ReverseCymbal(const FxEvent& e, StereoBuffer& out) {
    size_t frames = static_cast<size_t>(e.length * kRate);
    StereoBuffer scratch(frames + 1);
    Drums::Crash(scratch, Hit{0.0, 1.0f});
    size_t end = StartSample(e.time + e.length);
    for (size_t i = 0; i < frames; ++i) {
        if (end < i + 1)
            break;
        size_t target = end - 1 - i;
        if (target >= out.Frames())
            continue;
        double fadeIn = std::min(1.0, (frames - i) / (0.2 * kRate));
        double cut = std::min(1.0, i / (0.004 * kRate));
        double g = fadeIn * cut * e.velocity;
        out.left[target] += static_cast<float>(scratch.left[i] * g);
        out.right[target] += static_cast<float>(scratch.right[i] * g);
    }
}

// The pull-back: up to six jumps 111 ms apart (as many as fit in the length), each a punchy tom-like hit a
// whole tone higher, over a noise riser across the whole length.
void FxSounds::SteppedRise(const FxEvent& e, StereoBuffer& out) {
    static const double kSteps[6] = {57, 59, 60, 62, 64, 65}; // A3 B3 C4 D4 E4 F4 in D minor
    for (int k = 0; k < 6 && k * kPullBackStep < e.length; ++k) {
        double when = e.time + k * kPullBackStep;
        float velocity = e.velocity * static_cast<float>(0.75 + 0.05 * k);
        Drums::Tom(out, Hit{when, velocity, static_cast<float>(k % 2 ? 0.3 : -0.3)},
                   MidiToHz(kSteps[k] - 12));
        Drums::Snare(out, Hit{when, velocity * 0.6f, 0.0f});
    }
    Riser(FxEvent{FxKind::Riser, e.time, e.length, e.velocity * 0.8f}, out);
}

} // namespace soundtrack
