// Interpolation uses 12 taps per phase (a Hann-windowed sinc over six samples each side), close
// to the 48-tap filter of the recommendation's reference meter.
#include "TruePeakMeter.h"

#include <algorithm>
#include <cmath>

namespace soundtrack {

namespace {

// Estimates peaks that fall between samples by evaluating three fractional positions after each
// sample with a fixed filter table. PeakPerSample does the filtering and folds both channels into
// one value per frame. MaximumDb reduces that array to a single figure, while SamplePeakDb scans
// the raw samples without interpolating. Both convert through dB, which returns -200 for silence
// instead of taking the logarithm of zero.
constexpr int kHalfTaps = 6;
constexpr int kPhases = 4;

struct Kernel {
    double taps[kPhases][2 * kHalfTaps];
    Kernel() {
        const double pi = 3.141592653589793;
        // Phase 0 would be the sample itself, which PeakPerSample reads directly. Starting at 1
        // also keeps d from being zero, where the sinc would divide by zero.
        for (int p = 1; p < kPhases; ++p) {
            double frac = static_cast<double>(p) / kPhases;
            for (int j = -kHalfTaps + 1; j <= kHalfTaps; ++j) {
                double d = frac - j; // distance from sample n + j to the point n + frac
                double sinc = std::sin(pi * d) / (pi * d);
                // d stays between -5.75 and 5.75, inside the window's zeros at -6 and 6, so every
                // tap keeps a positive weight.
                double window = 0.5 * (1.0 + std::cos(pi * d / kHalfTaps));
                taps[p][j + kHalfTaps - 1] = sinc * window;
            }
        }
    }
};

double dB(double linear) {
    return linear > 0.0 ? 20.0 * std::log10(linear) : -200.0;
}

} // namespace

std::vector<float> TruePeakMeter::PeakPerSample(const StereoBuffer& audio) {
    static const Kernel kernel;
    size_t frames = audio.Frames();
    std::vector<float> peaks(frames, 0.0f);
    const std::vector<float>* channels[2] = {&audio.left, &audio.right};
    for (const std::vector<float>* channel : channels) {
        const std::vector<float>& x = *channel;
        for (size_t n = 0; n < frames; ++n) {
            double peak = std::fabs(x[n]);
            // The filter reads samples n - 5 to n + 6. Nearer to either end only the plain sample
            // counts.
            if (n + 1 >= static_cast<size_t>(kHalfTaps) && n + kHalfTaps < frames) {
                const float* base = &x[n + 1 - kHalfTaps];
                double a = 0.0, b = 0.0, c = 0.0;
                for (int j = 0; j < 2 * kHalfTaps; ++j) {
                    a += base[j] * kernel.taps[1][j];
                    b += base[j] * kernel.taps[2][j];
                    c += base[j] * kernel.taps[3][j];
                }
                peak = std::max({peak, std::fabs(a), std::fabs(b), std::fabs(c)});
            }
            peaks[n] = std::max(peaks[n], static_cast<float>(peak));
        }
    }
    return peaks;
}

double TruePeakMeter::MaximumDb(const StereoBuffer& audio) {
    std::vector<float> peaks = PeakPerSample(audio);
    float maximum = 0.0f;
    for (float p : peaks)
        maximum = std::max(maximum, p);
    return dB(maximum);
}

double TruePeakMeter::SamplePeakDb(const StereoBuffer& audio) {
    float maximum = 0.0f;
    for (size_t i = 0; i < audio.Frames(); ++i)
        maximum = std::max({maximum, std::fabs(audio.left[i]), std::fabs(audio.right[i])});
    return dB(maximum);
}

} // namespace soundtrack
