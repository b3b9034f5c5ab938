// Text rendered with FreeType into a coverage mask, for the lettering of the banners
// and the error picture.
#pragma once

#include <string>

#include "Raster.h"

struct TextMaskResult {
    Mask mask;        // width = advance of the text, height = ascent + descent of the face
    int baseline = 0; // row of the baseline inside the mask
};

// Renders `text` (ASCII) in the font file at `pixelSize`, with `tracking` extra pixels
// between letters. Returns an empty mask when the font cannot be loaded.
TextMaskResult RenderText(const std::string& fontPath, int pixelSize, const std::string& text,
                          int tracking = 0);
