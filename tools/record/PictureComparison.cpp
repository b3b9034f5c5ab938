// PictureComparison: squared differences summed over all pictures, turned into dB.
#include "PictureComparison.h"

#include <cmath>
#include <limits>

namespace {

// Accumulates squared errors picture by picture and converts them to decibels only when asked, so
// the result reflects the mean error over all pictures and not an average of per-picture ratios.
double Luma(double r, double g, double b) {
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}

double Psnr(double squares, double samples) {
    if (samples <= 0.0)
        return 0.0;
    if (squares <= 0.0)
        return std::numeric_limits<double>::infinity();
    // If every sample is off by exactly 1, squares equals samples and the result is about 48.1 dB.
    return 10.0 * std::log10(255.0 * 255.0 * samples / squares);
}

} // namespace

void PictureComparison::Add(const uint8_t* drawnBottomUpBgra, const uint8_t* decodedRgb) {
    for (int y = 0; y < height_; ++y) {
        // Row 0 of the decoded picture is compared with the last row in memory of the drawn one.
        const uint8_t* drawn = drawnBottomUpBgra + static_cast<size_t>(height_ - 1 - y) * width_ * 4;
        const uint8_t* decoded = decodedRgb + static_cast<size_t>(y) * width_ * 3;
        for (int x = 0; x < width_; ++x, drawn += 4, decoded += 3) {
            const double dr = double(drawn[2]) - decoded[0];
            const double dg = double(drawn[1]) - decoded[1];
            const double db = double(drawn[0]) - decoded[2];
            rgbSquares_ += dr * dr + dg * dg + db * db;
            const double dl = Luma(drawn[2], drawn[1], drawn[0]) - Luma(decoded[0], decoded[1], decoded[2]);
            lumaSquares_ += dl * dl;
        }
    }
    ++pictures_;
}

double PictureComparison::PsnrRgb() const {
    // The leading 3.0 makes the product a double; in int, 1920x1080 would overflow after 1035
    // pictures.
    return Psnr(rgbSquares_, 3.0 * width_ * height_ * pictures_);
}

double PictureComparison::PsnrLuma() const {
    return Psnr(lumaSquares_, 1.0 * width_ * height_ * pictures_);
}
