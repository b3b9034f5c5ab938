// Filters of the synthesiser: a state-variable filter (trapezoidal, stable under fast cutoff
// changes; low, band and high outputs), a one-pole smoother and a biquad for fixed EQ.
#pragma once

#include <cmath>

namespace soundtrack {

// Filters a signal one sample at a time, with the history kept in the object, so each channel
// needs its own instance. Coefficients are set first and may be changed mid-signal, since setting
// them leaves the history alone. In the first two classes the output methods advance the filter,
// so calling two of them for one sample would step it twice; the low, band and high fields give
// the other outputs of the last step.
class StateVariableFilter {
  public:
    // cutoff in Hz, resonance 0 (none) .. 0.95 (ringing).
    void Set(double cutoffHz, double resonance, double sampleRate) {
        // The tangent below grows without bound at half the sample rate, so the cutoff stops at
        // 0.45 of it: 21600 Hz at a rate of 48000.
        double limited = std::fmin(cutoffHz, sampleRate * 0.45);
        g = std::tan(3.141592653589793 * std::fmax(limited, 10.0) / sampleRate);
        // Damping falls as resonance rises: 0 gives 2.0, 0.95 gives 0.1, and 1 would leave none,
        // so the filter would ring on.
        k = 2.0 - 2.0 * resonance;
        a1 = 1.0 / (1.0 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    void Process(double in) {
        double v3 = in - ic2;
        double v1 = a1 * ic1 + a2 * v3;
        double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0 * v1 - ic1;
        ic2 = 2.0 * v2 - ic2;
        low = v2;
        band = v1;
        high = in - k * v1 - v2;
    }
    double Low(double in) {
        Process(in);
        return low;
    }
    double Band(double in) {
        Process(in);
        return band;
    }
    double High(double in) {
        Process(in);
        return high;
    }
    double low = 0.0, band = 0.0, high = 0.0;

  private:
    double g = 0.0, k = 2.0, a1 = 0.0, a2 = 0.0, a3 = 0.0;
    double ic1 = 0.0, ic2 = 0.0;
};

class OnePole {
  public:
    void SetCutoff(double hz, double sampleRate) {
        // Exact step response of an RC low-pass over one sample, so the result stays between 0 and
        // 1 for any positive cutoff.
        coefficient = 1.0 - std::exp(-6.283185307179586 * hz / sampleRate);
    }
    double Low(double in) {
        state += coefficient * (in - state);
        return state;
    }
    double High(double in) { return in - Low(in); }

  private:
    double coefficient = 1.0;
    double state = 0.0;
};

// Direct form I biquad with RBJ cookbook designs.
class Biquad {
  public:
    void HighPass(double hz, double q, double sampleRate);
    void LowPass(double hz, double q, double sampleRate);
    void LowShelf(double hz, double gainDb, double sampleRate);
    void HighShelf(double hz, double gainDb, double sampleRate);
    void Peak(double hz, double q, double gainDb, double sampleRate);
    double Process(double in) {
        double out = b0 * in + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // Older values move before newer ones are stored; reversed, both delays would hold the
        // same sample.
        x2 = x1;
        x1 = in;
        y2 = y1;
        y1 = out;
        return out;
    }

  private:
    void SetNormalised(double nb0, double nb1, double nb2, double na0, double na1, double na2);
    // These defaults pass the input through until a design is chosen.
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

} // namespace soundtrack
