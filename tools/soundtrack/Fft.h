// In-place radix-2 complex FFT for the analysis code (onset detection and the spectrogram).
#pragma once

#include <complex>
#include <vector>

namespace soundtrack {

class Fft {
  public:
    // data.size() must be a power of two.
    static void Forward(std::vector<std::complex<double>>& data);
    // Magnitudes of the first size/2 + 1 bins of a Hann-windowed real frame.
    static void HannMagnitudes(const float* samples, size_t size, std::vector<double>& magnitudes);
};

} // namespace soundtrack
