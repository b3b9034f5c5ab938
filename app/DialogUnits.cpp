// Dialog unit conversion.
#include "app/DialogUnits.h"

#include <cstdint>

int MulDivRounded(int a, int b, int c) {
    if (c == 0)
        return 0;
    const int64_t product = static_cast<int64_t>(a) * b;
    const int64_t half = (c < 0 ? -c : c) / 2;
    const bool negative = (product < 0) != (c < 0);
    const int64_t magnitude = ((product < 0 ? -product : product) + half) / (c < 0 ? -c : c);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

DialogBaseUnits BaseUnitsFromFontMetrics(int alphabetWidth, int lineHeight) {
    DialogBaseUnits base;
    base.x = (alphabetWidth / 26 + 1) / 2;
    base.y = lineHeight;
    return base;
}

PixelRect DialogRectToPixels(int x, int y, int w, int h, DialogBaseUnits base) {
    PixelRect rect;
    rect.x = MulDivRounded(x, base.x, 4);
    rect.y = MulDivRounded(y, base.y, 8);
    rect.w = MulDivRounded(x + w, base.x, 4) - rect.x;
    rect.h = MulDivRounded(y + h, base.y, 8) - rect.y;
    return rect;
}
