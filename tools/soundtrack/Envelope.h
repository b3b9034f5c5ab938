// Amplitude shapes of a note: linear attack, exponential decay to a sustain level, exponential
// release after the note's end. Evaluated by time since note start, so voices need no state.
#pragma once

#include <cmath>
#include <cstddef>

namespace soundtrack {

struct Envelope {
    double attack = 0.005; // s, never 0: an instant start would click
    double decay = 0.2;    // s, time constant
    double sustain = 1.0;  // level 0..1
    double release = 0.1;  // s, time constant of the tail after the note's length

    // Level at time t (s) after note start for a note held for `length` seconds.
    double At(double t, double length) const {
        if (t < 0.0)
            return 0.0;
        double held = Held(t < length ? t : length);
        if (t < length)
            return held;
        return held * std::exp(-(t - length) / release);
    }
    // How long after note start the tail is inaudible (-80 dB).
    double Duration(double length) const { return length + release * 9.2; }

  private:
    friend class EnvelopeCursor;
    double Held(double t) const {
        if (t < attack)
            return t / attack;
        return sustain + (1.0 - sustain) * std::exp(-(t - attack) / decay);
    }
};

// Walks an envelope sample by sample, evaluating it exactly every 16 samples and linearly in
// between: the voices' inner loops then spend no exponential per sample.
class EnvelopeCursor {
  public:
    EnvelopeCursor(const Envelope& envelope, double length, double sampleRate)
        : env(envelope), held(length), step(1.0 / sampleRate) {}
    double Next() {
        if (index % kBlock == 0) {
            double t = index * step;
            from = env.At(t, held);
            slope = (env.At(t + kBlock * step, held) - from) / kBlock;
        }
        double value = from + slope * (index % kBlock);
        ++index;
        return value;
    }

  private:
    static constexpr size_t kBlock = 16;
    const Envelope& env;
    double held, step;
    size_t index = 0;
    double from = 0.0, slope = 0.0;
};

} // namespace soundtrack
