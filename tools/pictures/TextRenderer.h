// Text for the pictures: lays out and rasterises lines of UTF-8 text with FreeType from
// the DejaVu fonts into coverage pictures (GreyImage, 0 = no ink, 1 = full ink). Text can
// be stretched horizontally, so that it looks undistorted on pictures whose texels are
// not square on screen. Owned by the generator's main routine; single-threaded.
#pragma once

#include "Image.h"

#include <string>
#include <vector>

enum class FontFace { Sans, SansBold, SansLight, SansCondensed, SansMonoBold, Serif, SerifBold };

struct TextStyle {
    FontFace face = FontFace::Sans;
    float size = 32;    // em height in target rows
    float stretchX = 1; // target columns per unit of the glyph's own width
    float tracking = 0; // extra space after each character, in em
};

// One rasterised glyph: coverage rows, top first; left/top relative to the pen on the
// baseline (top is the distance above the baseline).
struct GlyphBitmap {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<float> coverage;
};

class TextRenderer {
  public:
    explicit TextRenderer(const std::string& fontDirectory);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // False when FreeType or a font file could not be opened; Error() says which.
    bool Ready() const { return ready_; }
    const std::string& Error() const { return error_; }

    // Width of the line in target columns (pen advance, kerning and tracking included).
    float Advance(const TextStyle& style, const std::string& utf8);
    // Distance from the baseline to the top of capital letters, in target rows.
    float CapHeight(const TextStyle& style);
    void Draw(GreyImage& target, const TextStyle& style, const std::string& utf8, float penX, float baseline);
    void DrawCentred(GreyImage& target, const TextStyle& style, const std::string& utf8, float centreX,
                     float baseline);
    // A single glyph at pen position 0 with the given sub-pixel offset; empty when the
    // font has no glyph for the code point.
    GlyphBitmap Glyph(const TextStyle& style, char32_t codePoint, float subPixelX = 0);
    bool HasGlyph(FontFace face, char32_t codePoint);

  private:
    struct Impl;
    Impl* impl_;
    bool ready_ = false;
    std::string error_;
};

std::u32string DecodeUtf8(const std::string& text);
