// X screen read-back (see XScreenPixels.h) through XGetImage.
#include "tools/common/XScreenPixels.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

// Copies a rectangle of an X drawable into packed RGB bytes. The image's own colour masks tell
// where each channel sits in a pixel value, and the shift of a mask, 16 for 0xFF0000, brings that
// channel down to bit 0.
int ColourMaskShift(unsigned long mask) {
    int shift = 0;
    // The zero test ends the loop for an empty mask, which has no set bit to stop at.
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

std::vector<unsigned char> ReadDrawableRgb(Display* display, unsigned long drawable, int x, int y, int width,
                                           int height) {
    std::vector<unsigned char> rgb;
    if (!display || width <= 0 || height <= 0)
        return rgb;
    XImage* image = XGetImage(display, drawable, x, y, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image)
        return rgb;
    const int rs = ColourMaskShift(image->red_mask), gs = ColourMaskShift(image->green_mask),
              bs = ColourMaskShift(image->blue_mask);
    rgb.resize(static_cast<size_t>(width) * height * 3);
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col) {
            const unsigned long pixel = XGetPixel(image, col, row);
            unsigned char* out = &rgb[(static_cast<size_t>(row) * width + col) * 3];
            // Masking comes before shifting: pixel 0x336699 with red mask 0xFF0000 leaves
            // 0x330000, then 0x33.
            out[0] = static_cast<unsigned char>((pixel & image->red_mask) >> rs);
            out[1] = static_cast<unsigned char>((pixel & image->green_mask) >> gs);
            out[2] = static_cast<unsigned char>((pixel & image->blue_mask) >> bs);
        }
    // Frees the pixel data together with the image structure.
    XDestroyImage(image);
    return rgb;
}
