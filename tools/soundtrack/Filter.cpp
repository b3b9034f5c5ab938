// Coefficient design of the fixed biquads (RBJ audio EQ cookbook). The per-sample parts of the
// filters are inline in the header.
#include "Filter.h"

namespace soundtrack {

namespace {
// Turns a frequency, a gain and a width into the coefficients of a biquad. Each design computes
// its terms from the angle of the frequency relative to the sample rate and hands them to
// SetNormalised, after which Process can run. The frequency should lie between 0 and half the
// sample rate, and q must be above 0 because it is a divisor.
constexpr double kPi = 3.141592653589793;
}

// Dividing by na0 makes the leading feedback coefficient 1, which Process relies on by leaving it
// out. The signal history is kept, so a redesign does not restart the filter.
void Biquad::SetNormalised(double nb0, double nb1, double nb2, double na0, double na1, double na2) {
    b0 = nb0 / na0;
    b1 = nb1 / na0;
    b2 = nb2 / na0;
    a1 = na1 / na0;
    a2 = na2 / na0;
}

void Biquad::HighPass(double hz, double q, double sampleRate) {
    double w = 2.0 * kPi * hz / sampleRate;
    double alpha = std::sin(w) / (2.0 * q);
    double c = std::cos(w);
    SetNormalised((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::LowPass(double hz, double q, double sampleRate) {
    double w = 2.0 * kPi * hz / sampleRate;
    double alpha = std::sin(w) / (2.0 * q);
    double c = std::cos(w);
    SetNormalised((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::LowShelf(double hz, double gainDb, double sampleRate) {
    // Divides by 40, not 20, because the shelf reaches a squared: +6 dB gives a of about 1.41 and
    // a gain of about 2. At 0 dB, a is 1 and the filter passes its input unchanged.
    double a = std::pow(10.0, gainDb / 40.0);
    double w = 2.0 * kPi * hz / sampleRate;
    double c = std::cos(w);
    double alpha = std::sin(w) / 2.0 * std::sqrt(2.0);
    double s = 2.0 * std::sqrt(a) * alpha;
    SetNormalised(a * ((a + 1) - (a - 1) * c + s), 2 * a * ((a - 1) - (a + 1) * c),
                  a * ((a + 1) - (a - 1) * c - s), (a + 1) + (a - 1) * c + s, -2 * ((a - 1) + (a + 1) * c),
                  (a + 1) + (a - 1) * c - s);
}

void Biquad::HighShelf(double hz, double gainDb, double sampleRate) {
    double a = std::pow(10.0, gainDb / 40.0);
    double w = 2.0 * kPi * hz / sampleRate;
    double c = std::cos(w);
    double alpha = std::sin(w) / 2.0 * std::sqrt(2.0);
    double s = 2.0 * std::sqrt(a) * alpha;
    SetNormalised(a * ((a + 1) + (a - 1) * c + s), -2 * a * ((a - 1) + (a + 1) * c),
                  a * ((a + 1) + (a - 1) * c - s), (a + 1) - (a - 1) * c + s, 2 * ((a - 1) - (a + 1) * c),
                  (a + 1) - (a - 1) * c - s);
}

void Biquad::Peak(double hz, double q, double gainDb, double sampleRate) {
    double a = std::pow(10.0, gainDb / 40.0);
    double w = 2.0 * kPi * hz / sampleRate;
    double alpha = std::sin(w) / (2.0 * q);
    double c = std::cos(w);
    // At the centre frequency the gain is (alpha * a) / (alpha / a), again a squared; far from it
    // the response returns to unity.
    SetNormalised(1 + alpha * a, -2 * c, 1 - alpha * a, 1 + alpha / a, -2 * c, 1 - alpha / a);
}

} // namespace soundtrack
