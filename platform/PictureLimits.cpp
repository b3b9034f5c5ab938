// PictureLimits: overflow-free size checks of the loaders.
#include "platform/PictureLimits.h"

bool PictureSizeFits(unsigned long long width, unsigned long long height, unsigned long long channels) {
    // Zero must leave here, since height and channels are divisors below.
    if (width == 0 || height == 0 || channels == 0)
        return true;
    // Dividing avoids a product that could wrap; past this test width * height is at most
    // kMaxPictureBytes.
    if (width > kMaxPictureBytes / height)
        return false;
    // 8192 x 8192 with 4 channels just fits: 67108864 on both sides.
    return width * height <= kMaxPictureBytes / channels;
}

bool PictureFits(unsigned long long width, unsigned long long height, unsigned long long channels,
                 unsigned long long maxSide) {
    return width > 0 && height > 0 && width <= maxSide && height <= maxSide &&
           PictureSizeFits(width, height, channels);
}
