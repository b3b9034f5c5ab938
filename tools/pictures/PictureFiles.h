// Writing the generator's pictures: baseline JPEG through libjpeg-turbo and PNG through
// the tools' common writer. Values are clipped to 0..1 and quantised with a small triangular dither so
// smooth gradients do not band. Both return false (and leave no partial file behind)
// when the file cannot be written.
#pragma once

#include "Image.h"

#include <string>

struct JpegOptions {
    int quality = 92;
    bool fullChroma = false; // 4:4:4 instead of 4:2:0, for text and sharp colour edges
    bool dither = true;
};

bool WriteJpeg(const std::string& path, const Image& image, const JpegOptions& options);
bool WritePng(const std::string& path, const Image& image);
