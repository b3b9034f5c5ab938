// JPEG files made in memory with libjpeg-turbo, for the picture files that tests and
// benchmarks feed to the demo's loaders. The caller picks the kind of file (colour
// space, quality, progression, arithmetic coding, restart markers ...) through the
// compressor's settings and hands over the rows. The pictures are the program's own:
// an encoder error ends the program with libjpeg's message.
#pragma once

#include <cstdio> // before jpeglib.h, which needs FILE

#include <functional>
#include <vector>

#include <jpeglib.h>

struct JpegPicture {
    int width = 0;
    int height = 0;
    int components = 3; // samples per pixel
    J_COLOR_SPACE colourSpace = JCS_RGB;
};

// Compresses `picture`. `configure` runs after the defaults are set and before the
// compression starts (it may point the settings at data that outlives the call);
// `fillRow` writes the width * components samples of a row, rows counted from the top.
std::vector<unsigned char>
EncodeJpegInMemory(const JpegPicture& picture, const std::function<void(jpeg_compress_struct&)>& configure,
                   const std::function<void(int row, unsigned char* samples)>& fillRow);
