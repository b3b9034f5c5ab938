// Colour conversion for the video: a read-back picture (bottom-up BGRA rows, full-range
// RGB) into limited-range BT.709 Y'CbCr 4:2:0 planes, upright, in one pass over the
// picture. Each chroma sample is the mean of the 2 x 2 pixels it covers (centred
// siting). Fixed point, allocation-free, for even sizes only (the recorder allows no
// others); a picture larger than the video goes through swscale's area filter instead.
#pragma once

#include <cstdint>

struct PlanarPicture {
    uint8_t* y = nullptr;
    uint8_t* cb = nullptr;
    uint8_t* cr = nullptr;
    int yStride = 0; // bytes from one row to the next
    int cbStride = 0;
    int crStride = 0;
};

class Bt709Converter {
  public:
    // `width` and `height` are even and positive; `source` holds height rows of
    // width * 4 bytes, the bottom row first, alpha ignored.
    static void Convert(const uint8_t* source, int width, int height, const PlanarPicture& out);
};
