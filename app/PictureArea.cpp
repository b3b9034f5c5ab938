// The fit of the picture area into a drawable.
#include "app/PictureArea.h"

#include <algorithm>
#include <cstdint>

PictureArea FitPictureArea(int width, int height, int pictureWidth, int pictureHeight) {
    PictureArea area;
    if (width <= 0 || height <= 0 || pictureWidth <= 0 || pictureHeight <= 0)
        return area;
    // 64-bit products: no size below 2^30 can overflow them.
    const int64_t w = width;
    const int64_t h = height;
    const int64_t pw = pictureWidth;
    const int64_t ph = pictureHeight;
    if (w * ph >= h * pw) {
        // Wider than the picture (or of its shape): full height, bars left and right.
        area.height = height;
        area.width = static_cast<int>(std::min<int64_t>(w, (2 * h * pw + ph) / (2 * ph)));
    } else {
        // Taller than the picture: full width, bars above and below.
        area.width = width;
        area.height = static_cast<int>(std::min<int64_t>(h, (2 * w * ph + pw) / (2 * pw)));
    }
    area.x = (width - area.width) / 2;
    area.y = (height - area.height) / 2;
    return area;
}
