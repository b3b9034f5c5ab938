// Blur for glows and shadows.
#include "Raster.h"

namespace {

// Blurs a mask by averaging: BlurredCopy pads it with zeros, then runs BoxPass along rows and
// columns in turn on the same buffer. BoxPass copies each line before overwriting it, so no
// average picks up a value already blurred in that pass.
void BoxPass(std::vector<float>& data, int width, int height, int radius, bool horizontal) {
    std::vector<float> line;
    const int length = horizontal ? width : height;
    const int lines = horizontal ? height : width;
    line.resize(static_cast<size_t>(length));
    for (int l = 0; l < lines; ++l) {
        auto index = [&](int i) {
            return horizontal ? static_cast<size_t>(l) * width + i : static_cast<size_t>(i) * width + l;
        };
        for (int i = 0; i < length; ++i)
            line[i] = data[index(i)];
        for (int i = 0; i < length; ++i) {
            float sum = 0;
            for (int k = -radius; k <= radius; ++k) {
                const int j = i + k;
                if (j >= 0 && j < length)
                    sum += line[j];
            }
            data[index(i)] = sum / static_cast<float>(2 * radius + 1);
        }
    }
}

} // namespace

Mask BlurredCopy(const Mask& mask, int margin, int radius) {
    Mask out(mask.width + 2 * margin, mask.height + 2 * margin);
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x)
            out.Ref(x + margin, y + margin) = mask.At(x, y);
    // Radius 8 gives passes of radius 4, which together spread 12 pixels; a smaller margin cuts
    // the blur off.
    const int passRadius = std::max(1, radius / 2);
    for (int pass = 0; pass < 3; ++pass) {
        BoxPass(out.values, out.width, out.height, passRadius, true);
        BoxPass(out.values, out.width, out.height, passRadius, false);
    }
    return out;
}
