// JPEG files made in memory with libjpeg-turbo, for the picture files that tests and
// benchmarks feed to the demo's loaders. The caller picks the kind of file (colour
// space, quality, progression, arithmetic coding, restart markers ...) through the
// compressor's settings and hands over the rows. The pictures are the program's own:
// an encoder error ends the program with libjpeg's message.
#pragma once

#include <cstdio> // before jpeglib.h, which needs FILE

#include <cstddef>
#include <functional>
#include <vector>

#include <jpeglib.h>

struct JpegImageFormat {
    int width = 0;
    int height = 0;
    int components = 3; // samples per pixel
    J_COLOR_SPACE colourSpace = JCS_RGB;
};

// Compresses `picture`. `configure` runs after the defaults are set and before the
// compression starts (it may point the settings at data that outlives the call);
// `fillRow` writes the width * components samples of a row, rows counted from the top.
std::vector<unsigned char>
EncodeJpegInMemory(const JpegImageFormat& picture,
                   const std::function<void(jpeg_compress_struct&)>& configure,
                   const std::function<void(int row, unsigned char* samples)>& fillRow);

// The offset of the first header segment with `marker` (0xC0 for a baseline frame
// header, 0xDA for the start of scan, ...), or 0 when the headers before the scan data
// hold none.
size_t FindJpegSegment(const std::vector<unsigned char>& jpeg, unsigned char marker);
// The file with its frame header claiming width x height (the data stays as it was):
// how a small file pretends to be a huge picture.
std::vector<unsigned char> WithJpegSize(std::vector<unsigned char> jpeg, int width, int height);
