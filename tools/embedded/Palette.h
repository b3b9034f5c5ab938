// Reduction of a picture to 256 colours (median cut) for the 8-bit error picture.
#pragma once

#include <cstdint>
#include <vector>

#include "Raster.h"

struct PalettedPicture {
    std::vector<uint8_t> palette; // 256 R, G, B triples
    std::vector<uint8_t> indices; // one per pixel, top row first
};

PalettedPicture QuantizeTo256Colours(const Canvas& canvas);
