// Iterative Cooley-Tukey with bit-reversed reordering; twiddles computed per stage.
#include "Fft.h"

#include <cmath>

namespace soundtrack {

// Computes spectra in place: Forward reorders the input, then merges ever longer transforms, and
// HannMagnitudes windows a real frame, runs Forward and keeps the magnitudes. Nothing is scaled by
// the size, so a constant 1.0 over 1024 samples gives 512 in bin 0.
void Fft::Forward(std::vector<std::complex<double>>& data) {
    const size_t n = data.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        // Swapping only when i < j exchanges each pair once; otherwise the second visit would undo
        // the first. For n = 8 this swaps 1 with 4 and 3 with 6.
        if (i < j)
            std::swap(data[i], data[j]);
    }
    for (size_t length = 2; length <= n; length <<= 1) {
        double angle = -2.0 * 3.141592653589793 / static_cast<double>(length);
        std::complex<double> step(std::cos(angle), std::sin(angle));
        for (size_t i = 0; i < n; i += length) {
            std::complex<double> w(1.0, 0.0);
            for (size_t k = 0; k < length / 2; ++k) {
                std::complex<double> u = data[i + k];
                std::complex<double> v = data[i + k + length / 2] * w;
                data[i + k] = u + v;
                data[i + k + length / 2] = u - v;
                w *= step;
            }
        }
    }
}

void Fft::HannMagnitudes(const float* samples, size_t size, std::vector<double>& magnitudes) {
    std::vector<std::complex<double>> data(size);
    for (size_t i = 0; i < size; ++i) {
        double w = 0.5 - 0.5 * std::cos(2.0 * 3.141592653589793 * i / static_cast<double>(size));
        data[i] = samples[i] * w;
    }
    Forward(data);
    // Real input makes the upper bins mirror the lower ones, so 1024 samples need only 513
    // magnitudes.
    magnitudes.resize(size / 2 + 1);
    for (size_t k = 0; k <= size / 2; ++k)
        magnitudes[k] = std::sqrt(std::norm(data[k]));
}

} // namespace soundtrack
