// Drum synthesis. Every strike starts from silence with an attack of at least half a millisecond
// and ends with a short taper, so no strike can click. Noise seeds derive from the strike time,
// so each strike is slightly different and every render identical.
#include "Drums.h"

#include "Filter.h"
#include "Oscillator.h"
#include "Random.h"
#include "Timeline.h"

#include <algorithm>
#include <cmath>

namespace soundtrack {

// Turns a Hit into samples added to a stereo buffer. A strike converts its time to a start frame,
// with negative times moved to frame 0, and clips its length to the frames that remain. One loop
// then multiplies a tone, filtered noise or both by a decay, the shared attack-and-taper curve and
// the hit's velocity. Filters, phases and noise generators are locals of the strike, so strikes
// share nothing but the buffer they add to.
size_t StartSample(double time) {
    return static_cast<size_t>(std::llround(std::max(0.0, time) * kSampleRate));
}

size_t SamplesFrom(size_t start, double seconds, size_t frames) {
    // Must come before the subtraction below: the sizes are unsigned, so a start past the end
    // would wrap to a huge count and the callers would write outside the buffer.
    if (start >= frames)
        return 0;
    size_t wanted = static_cast<size_t>(seconds * kSampleRate);
    return std::min(wanted, frames - start);
}

void PanGains(float pan, float& leftGain, float& rightGain) {
    // Maps pan -1..1 to an angle of 0..90 degrees, so the squares of the two gains sum to 2 at any
    // position and loudness stays even. Centre gives 1.0 on both sides; hard left gives 1.414 and
    // 0.
    double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * 0.25 * 3.141592653589793;
    leftGain = static_cast<float>(std::cos(angle) * 1.41421356);
    rightGain = static_cast<float>(std::sin(angle) * 1.41421356);
}

namespace {

constexpr double kRate = kSampleRate;

// Time is rounded to milliseconds: a hit at 1.5 s with salt 2 gives 1500 * 31 + 2 = 46502. The
// salts used here stay below 31, so different drums at the same moment, or the same drum a
// millisecond apart, get different seeds.
uint64_t SeedOf(double time, uint64_t salt) {
    return static_cast<uint64_t>(std::llround(time * 1000.0)) * 31 + salt;
}

// Attack ramp and end taper common to all strikes.
double Shape(double t, double attack, double length) {
    double a = t < attack ? t / attack : 1.0;
    double remaining = length - t;
    // Fades the last 10 ms: with a length of 0.42 s, t = 0.415 leaves 5 ms and a factor of 0.5.
    // The decays have not reached zero by then, so without it the strike would end in a step.
    double taper = remaining < 0.01 ? std::max(0.0, remaining / 0.01) : 1.0;
    return a * taper;
}

// The six detuned square waves of an analogue cymbal, high-passed into a metallic hiss.
class Metal {
  public:
    explicit Metal(double scale) {
        static const double kRatios[6] = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
        // Oscillator increments are in cycles per sample, hence the division by the rate. A scale
        // of 1.8 moves the lowest partial from 205.3 to about 369.5 Hz and keeps the ratios
        // between partials.
        for (int i = 0; i < 6; ++i)
            oscillators[i].SetIncrement(kRatios[i] * scale / kRate);
    }
    double Next() {
        double sum = 0.0;
        for (auto& o : oscillators)
            sum += o.Square();
        return sum / 6.0;
    }

  private:
    Oscillator oscillators[6];
};

} // namespace

void Drums::Kick(StereoBuffer& out, const Hit& hit) {
    const double length = 0.42;
    size_t start = StartSample(hit.time);
    size_t count = SamplesFrom(start, length, out.Frames());
    Random noise(SeedOf(hit.time, 1));
    OnePole clickFilter;
    clickFilter.SetCutoff(4000.0, kRate);
    double phase = 0.0;
    float pl, pr;
    PanGains(hit.pan, pl, pr);
    for (size_t i = 0; i < count; ++i) {
        double t = i / kRate;
        // The pitch drops from 52 + 120 + 260 = 432 Hz at the strike to about 96 Hz after 30 ms
        // and settles towards 52 Hz. The 4 ms term shapes the knock, the 30 ms term the audible
        // fall.
        double hz = 52.0 + 120.0 * std::exp(-t / 0.03) + 260.0 * std::exp(-t / 0.004);
        // Phase is accumulated in cycles because the frequency changes with each sample; computing
        // hz * t instead would bend the pitch wrongly.
        phase += hz / kRate;
        double body = std::sin(kTwoPi * phase) * std::exp(-t / 0.2);
        // Saturation thickens the body; dividing by tanh(1.8) brings a full-scale body of 1.0 back
        // to exactly 1.0, so drive does not change the peak.
        double shaped = std::tanh(1.8 * body) / std::tanh(1.8);
        double click = clickFilter.Low(noise.Bipolar()) * std::exp(-t / 0.002) * 0.5;
        double v = (shaped + click) * Shape(t, 0.0006, length) * hit.velocity;
        out.Add(start + i, static_cast<float>(v), pl, pr);
    }
}

void Drums::Snare(StereoBuffer& out, const Hit& hit) {
    const double length = 0.4;
    size_t start = StartSample(hit.time);
    size_t count = SamplesFrom(start, length, out.Frames());
    Random noise(SeedOf(hit.time, 2));
    StateVariableFilter hp;
    hp.Set(1800.0, 0.1, kRate);
    float pl, pr;
    PanGains(hit.pan, pl, pr);
    for (size_t i = 0; i < count; ++i) {
        double t = i / kRate;
        // Both partials have a fixed pitch, so the phase can come straight from t. They fade
        // within 35 to 50 ms time constants while the hiss takes 100 ms, which leaves noise as the
        // tail.
        double tone = 0.55 * std::sin(kTwoPi * 182.0 * t) * std::exp(-t / 0.05) +
                      0.3 * std::sin(kTwoPi * 331.0 * t) * std::exp(-t / 0.035);
        double hiss = hp.High(noise.Bipolar()) * std::exp(-t / 0.1);
        double v = (tone + 0.8 * hiss) * Shape(t, 0.0005, length) * hit.velocity;
        out.Add(start + i, static_cast<float>(v), pl, pr);
    }
}

void Drums::Clap(StereoBuffer& out, const Hit& hit) {
    const double length = 0.4;
    size_t start = StartSample(hit.time);
    size_t count = SamplesFrom(start, length, out.Frames());
    Random noise(SeedOf(hit.time, 3));
    StateVariableFilter bp;
    bp.Set(1150.0, 0.45, kRate);
    float pl, pr;
    PanGains(hit.pan, pl, pr);
    static const double kBursts[3] = {0.0, 0.011, 0.023};
    for (size_t i = 0; i < count; ++i) {
        double t = i / kRate;
        double env = 0.0;
        // Three short bursts imitate several hands landing slightly apart. Each burst has its own
        // 0.4 ms ramp and 5.5 ms decay, so by 11 ms the first has fallen to about 0.14 and the
        // second is heard separately. The longer tail joins at 30 ms.
        for (double b : kBursts)
            if (t >= b)
                env += std::min(1.0, (t - b) / 0.0004) * std::exp(-(t - b) / 0.0055);
        if (t >= 0.03)
            env += 0.7 * std::exp(-(t - 0.03) / 0.085);
        double v = bp.Band(noise.Bipolar()) * 2.6 * env * Shape(t, 0.0004, length) * hit.velocity;
        out.Add(start + i, static_cast<float>(v), pl, pr);
    }
}

namespace {

// Common voice of both hats, which differ only in decay, length and salt. The length should span
// several decay constants: the closed hat has 0.12 / 0.028, about 4.3, so little is left for the
// taper to remove.
void Hat(StereoBuffer& out, const Hit& hit, double decay, double length, uint64_t salt) {
    size_t start = StartSample(hit.time);
    size_t count = SamplesFrom(start, length, out.Frames());
    Random noise(SeedOf(hit.time, salt));
    Metal metal(1.8);
    StateVariableFilter hp;
    hp.Set(7500.0, 0.2, kRate);
    float pl, pr;
    PanGains(hit.pan, pl, pr);
    for (size_t i = 0; i < count; ++i) {
        double t = i / kRate;
        double src = 0.6 * metal.Next() + 0.5 * noise.Bipolar();
        double v = hp.High(src) * std::exp(-t / decay) * Shape(t, 0.0005, length) * hit.velocity;
        out.Add(start + i, static_cast<float>(v), pl, pr);
    }
}

} // namespace

void Drums::ClosedHat(StereoBuffer& out, const Hit& hit) {
    Hat(out, hit, 0.028, 0.12, 4);
}

void Drums::OpenHat(StereoBuffer& out, const Hit& hit) {
    Hat(out, hit, 0.16, 0.55, 5);
}

void Drums::Crash(StereoBuffer& out, const Hit& hit) {
    const double length = 3.2;
    size_t start = StartSample(hit.time);
    size_t count = SamplesFrom(start, length, out.Frames());
    // Separate noise and filter state per side makes the crash wide, while the metal partials are
    // shared and stay in the centre. The hit's pan is not used.
    Random noiseLeft(SeedOf(hit.time, 6)), noiseRight(SeedOf(hit.time, 7));
    Metal metal(2.3);
    StateVariableFilter hpLeft, hpRight;
    hpLeft.Set(3800.0, 0.1, kRate);
    hpRight.Set(3800.0, 0.1, kRate);
    for (size_t i = 0; i < count; ++i) {
        double t = i / kRate;
        // The two decays add up to 1 at the strike: a quick 90 ms splash over a long wash. The
        // taper is tied to 3.2 s, so a shorter buffer, such as the scratch of a reverse cymbal,
        // cuts the crash before it fades.
        double env = (0.35 * std::exp(-t / 0.09) + 0.65 * std::exp(-t / 0.85)) * Shape(t, 0.0008, length);
        double m = 0.35 * metal.Next();
        double l = hpLeft.High(m + noiseLeft.Bipolar()) * env * hit.velocity;
        double r = hpRight.High(m + noiseRight.Bipolar()) * env * hit.velocity;
        out.left[start + i] += static_cast<float>(l);
        out.right[start + i] += static_cast<float>(r);
    }
}

void Drums::Tom(StereoBuffer& out, const Hit& hit, double pitchHz) {
    const double length = 0.6;
    size_t start = StartSample(hit.time);
    size_t count = SamplesFrom(start, length, out.Frames());
    double phase = 0.0;
    float pl, pr;
    PanGains(hit.pan, pl, pr);
    for (size_t i = 0; i < count; ++i) {
        double t = i / kRate;
        // Starts at 1.6 times pitchHz and settles on it with a 40 ms time constant: a 110 Hz tom
        // begins near 176 Hz.
        phase += pitchHz * (1.0 + 0.6 * std::exp(-t / 0.04)) / kRate;
        double v = std::sin(kTwoPi * phase) * std::exp(-t / 0.22) * Shape(t, 0.0008, length) * hit.velocity;
        out.Add(start + i, static_cast<float>(v), pl, pr);
    }
}

} // namespace soundtrack
