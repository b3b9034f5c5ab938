// FreeType lettering: one face per call, glyphs rendered anti-aliased and kerned.
#include "TextMask.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>

// Lays out text along one baseline and gathers the glyphs' coverage in a mask. The same loop runs
// twice with the same pen arithmetic: the first run finds the width and allocates the mask, the
// second fills it, so spacing changes must apply to both. The FreeType library and face live only
// for this call. If the font cannot be loaded, the result keeps its empty mask.
TextMaskResult RenderText(const std::string& fontPath, int pixelSize, const std::string& text, int tracking) {
    TextMaskResult result;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return result;
    if (FT_New_Face(library, fontPath.c_str(), 0, &face) != 0 ||
        FT_Set_Pixel_Sizes(face, 0, pixelSize) != 0) {
        std::fprintf(stderr, "embedded: cannot load font %s\n", fontPath.c_str());
        // Also releases the face when it was opened but setting its size failed.
        FT_Done_FreeType(library);
        return result;
    }
    // FreeType gives these metrics in 1/64 pixel, so 1200 becomes 18; the descender is negative
    // below the baseline, hence the sign change.
    const int ascent = static_cast<int>(face->size->metrics.ascender >> 6);
    const int descent = static_cast<int>(-face->size->metrics.descender >> 6);

    // First pass measures the advance, the second draws.
    for (int pass = 0; pass < 2; ++pass) {
        int penX = 0;
        FT_UInt previous = 0;
        // As unsigned char, bytes above 127 do not turn into negative character codes.
        for (unsigned char c : text) {
            const FT_UInt glyph = FT_Get_Char_Index(face, c);
            // Glyph 0 stands for no predecessor, at the start or after a character the font lacks.
            if (previous && FT_HAS_KERNING(face)) {
                FT_Vector kerning;
                FT_Get_Kerning(face, previous, glyph, FT_KERNING_DEFAULT, &kerning);
                penX += static_cast<int>(kerning.x >> 6);
            }
            if (FT_Load_Glyph(face, glyph, FT_LOAD_RENDER) != 0)
                continue;
            const FT_GlyphSlot slot = face->glyph;
            if (pass == 1) {
                const FT_Bitmap& bitmap = slot->bitmap;
                for (unsigned row = 0; row < bitmap.rows; ++row)
                    for (unsigned col = 0; col < bitmap.width; ++col) {
                        const int x = penX + slot->bitmap_left + static_cast<int>(col);
                        const int y = ascent - slot->bitmap_top + static_cast<int>(row);
                        if (x < 0 || y < 0 || x >= result.mask.width || y >= result.mask.height)
                            continue;
                        const float v = bitmap.buffer[row * bitmap.pitch + col] / 255.0f;
                        float& m = result.mask.Ref(x, y);
                        // Where neighbouring glyphs overlap the stronger coverage wins; a sum
                        // could exceed 1.
                        m = std::max(m, v);
                    }
            }
            penX += static_cast<int>(slot->advance.x >> 6) + tracking;
            previous = glyph;
        }
        if (pass == 0) {
            // Takes off the tracking after the last letter and adds 2 spare pixels: three advances
            // of 10 with tracking 2 give 36 - 2 + 2 = 36.
            result.mask = Mask(std::max(1, penX - tracking + 2), ascent + descent);
            result.baseline = ascent;
        }
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return result;
}
