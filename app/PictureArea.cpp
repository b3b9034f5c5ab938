// The 4:3 fit of the "Desktop" entry.
#include "app/PictureArea.h"

#include <algorithm>
#include <cstdint>

PictureArea FitPictureArea(int width, int height) {
    PictureArea area;
    if (width <= 0 || height <= 0)
        return area;
    // 64-bit products: no drawable size can overflow them.
    const int64_t w = width;
    const int64_t h = height;
    if (w * 3 >= h * 4) {
        // Wider than 4:3 (or exactly 4:3): full height, bars left and right.
        area.height = height;
        area.width = static_cast<int>(std::min<int64_t>(w, (h * 8 + 3) / 6));
    } else {
        // Taller than 4:3: full width, bars above and below.
        area.width = width;
        area.height = static_cast<int>(std::min<int64_t>(h, (w * 6 + 4) / 8));
    }
    area.x = (width - area.width) / 2;
    area.y = (height - area.height) / 2;
    return area;
}
