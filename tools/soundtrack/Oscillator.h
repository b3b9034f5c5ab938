// Band-limited oscillators (polyBLEP saw and square) and a phase-accumulating sine, used by every
// pitched instrument. Inline: they run once per sample per voice.
#pragma once

#include <cmath>

namespace soundtrack {

constexpr double kTwoPi = 6.283185307179586;

inline double MidiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// Smooths the step of a naive waveform over one sample either side of the wrap.
inline double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

class Oscillator {
  public:
    explicit Oscillator(double startPhase = 0.0) : phase(startPhase) {}
    // Frequency in cycles per sample.
    void SetIncrement(double cyclesPerSample) { increment = cyclesPerSample; }
    double Saw() {
        double value = 2.0 * phase - 1.0 - PolyBlep(phase, increment);
        Step();
        return value;
    }
    double Square() {
        double value = phase < 0.5 ? 1.0 : -1.0;
        value += PolyBlep(phase, increment);
        double shifted = phase + 0.5;
        if (shifted >= 1.0)
            shifted -= 1.0;
        value -= PolyBlep(shifted, increment);
        Step();
        return value;
    }
    double Sine() {
        double value = std::sin(kTwoPi * phase);
        Step();
        return value;
    }
    double Phase() const { return phase; }

  private:
    void Step() {
        phase += increment;
        if (phase >= 1.0)
            phase -= std::floor(phase);
    }
    double phase;
    double increment = 0.0;
};

} // namespace soundtrack
