// Bt709Converter: two source rows (one output row pair) at a time, so every pixel is
// read once. Coefficients are the BT.709 matrix scaled to 219 steps of luma and 224 of
// chroma, in 16 fractional bits, rounded to the nearest step.
#include "Bt709Converter.h"

#include <cstddef>

namespace {

constexpr int kShift = 16;
constexpr int kHalf = 1 << (kShift - 1);

// Y' = 16 + 219/255 (0.2126 R + 0.7152 G + 0.0722 B)
constexpr int kYr = 11966, kYg = 40254, kYb = 4064;
// Cb = 128 + 224/255 (-0.114572 R - 0.385428 G + 0.5 B); each row of chroma
// coefficients sums to zero, so every grey has the neutral 128.
constexpr int kCbR = -6596, kCbG = -22189, kCbB = 28785;
// Cr = 128 + 224/255 (0.5 R - 0.454153 G - 0.045847 B)
constexpr int kCrR = 28784, kCrG = -26145, kCrB = -2639;

inline uint8_t Luma(const uint8_t* bgra) {
    return static_cast<uint8_t>((kYr * bgra[2] + kYg * bgra[1] + kYb * bgra[0] + (16 << kShift) + kHalf) >>
                                kShift);
}

// From sums over four pixels: two more fractional bits.
inline uint8_t Chroma(int kR, int kG, int kB, int r, int g, int b) {
    constexpr int shift = kShift + 2;
    return static_cast<uint8_t>((kR * r + kG * g + kB * b + (128 << shift) + (1 << (shift - 1))) >> shift);
}

} // namespace

void Bt709Converter::Convert(const uint8_t* source, int width, int height, const PlanarPicture& out) {
    const size_t stride = static_cast<size_t>(width) * 4;
    for (int row = 0; row < height; row += 2) {
        // Output rows `row` and `row + 1` are the source's rows counted from the top.
        const uint8_t* upper = source + static_cast<size_t>(height - 1 - row) * stride;
        const uint8_t* lower = upper - stride;
        uint8_t* yUpper = out.y + static_cast<ptrdiff_t>(row) * out.yStride;
        uint8_t* yLower = yUpper + out.yStride;
        uint8_t* cb = out.cb + static_cast<ptrdiff_t>(row / 2) * out.cbStride;
        uint8_t* cr = out.cr + static_cast<ptrdiff_t>(row / 2) * out.crStride;
        for (int x = 0; x < width; ++x) {
            yUpper[x] = Luma(upper + 4 * x);
            yLower[x] = Luma(lower + 4 * x);
        }
        for (int x = 0; x < width / 2; ++x) {
            const uint8_t* a = upper + 8 * x;
            const uint8_t* b = lower + 8 * x;
            const int blue = a[0] + a[4] + b[0] + b[4];
            const int green = a[1] + a[5] + b[1] + b[5];
            const int red = a[2] + a[6] + b[2] + b[6];
            cb[x] = Chroma(kCbR, kCbG, kCbB, red, green, blue);
            cr[x] = Chroma(kCrR, kCrG, kCrB, red, green, blue);
        }
    }
}
