// FreeType text layout and rasterisation for the picture generator (see TextRenderer.h).
// Glyphs are rendered unhinted with an affine transform (horizontal stretch and the
// sub-pixel pen offset), so their shapes are exact at any stretch and position.
#include "TextRenderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>

namespace {

// Maps each face to its file in the font directory. The constructor calls this with FontFace(i)
// for i from 0 to kFaceCount - 1, so a new enumerator needs a case here and a higher kFaceCount.
const char* FontFileName(FontFace face) {
    switch (face) {
    case FontFace::Sans:
        return "DejaVuSans.ttf";
    case FontFace::SansBold:
        return "DejaVuSans-Bold.ttf";
    case FontFace::SansLight:
        return "DejaVuSans-ExtraLight.ttf";
    case FontFace::SansCondensed:
        return "DejaVuSansCondensed.ttf";
    case FontFace::SansMonoBold:
        return "DejaVuSansMono-Bold.ttf";
    case FontFace::Serif:
        return "DejaVuSerif.ttf";
    case FontFace::SerifBold:
        return "DejaVuSerif-Bold.ttf";
    }
    return "DejaVuSans.ttf";
}

constexpr int kFaceCount = 7;

} // namespace

// The lead byte gives the number of continuation bytes, each of which adds six bits. For the bytes
// C3 A9, extra is 1 and cp starts as 3, then becomes (3 << 6) | 0x29 = 0xE9. A sequence cut off by
// the end of the string still yields one code point, from the bytes present.
std::u32string DecodeUtf8(const std::string& text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; k <= extra && i + k < text.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
    return out;
}

struct TextRenderer::Impl {
    FT_Library library = nullptr;
    // Indexed by the FontFace value; an entry stays null until the constructor has opened its
    // file.
    FT_Face faces[kFaceCount] = {};

    // Size and transform are state of the shared FT_Face, so each call replaces what the previous
    // one set for that face. At 72 dpi a point is a pixel, which makes style.size a height in
    // rows: 27.0 becomes 1728 in 26.6 units. The stretch goes in as 16.16, so 1.5 becomes 98304.
    FT_Face Prepare(const TextStyle& style, float subPixelX) {
        FT_Face face = faces[int(style.face)];
        FT_Set_Char_Size(face, 0, FT_F26Dot6(std::lround(style.size * 64.0f)), 72, 72);
        FT_Matrix matrix{FT_Fixed(std::lround(style.stretchX * 65536.0f)), 0, 0, 0x10000};
        FT_Vector delta{FT_Pos(std::lround(subPixelX * 64.0f)), 0};
        FT_Set_Transform(face, &matrix, &delta);
        return face;
    }
};

// Stops at the first failure with ready_ still false and error_ set. The glyph and measuring
// methods use the faces unchecked, so callers must test Ready() first.
TextRenderer::TextRenderer(const std::string& fontDirectory) : impl_(new Impl) {
    if (FT_Init_FreeType(&impl_->library) != 0) {
        error_ = "FreeType could not be initialised";
        return;
    }
    for (int i = 0; i < kFaceCount; ++i) {
        std::string path = fontDirectory + "/" + FontFileName(FontFace(i));
        if (FT_New_Face(impl_->library, path.c_str(), 0, &impl_->faces[i]) != 0) {
            error_ = "cannot open font " + path;
            return;
        }
    }
    ready_ = true;
}

TextRenderer::~TextRenderer() {
    // Faces go before the library, because FT_Done_FreeType also releases the faces it still owns.
    // The null tests cover a constructor that returned early.
    for (FT_Face face : impl_->faces)
        if (face)
            FT_Done_Face(face);
    if (impl_->library)
        FT_Done_FreeType(impl_->library);
    delete impl_;
}

bool TextRenderer::HasGlyph(FontFace face, char32_t codePoint) {
    return FT_Get_Char_Index(impl_->faces[int(face)], FT_ULong(codePoint)) != 0;
}

GlyphBitmap TextRenderer::Glyph(const TextStyle& style, char32_t codePoint, float subPixelX) {
    GlyphBitmap glyph;
    FT_Face face = impl_->Prepare(style, subPixelX);
    FT_UInt index = FT_Get_Char_Index(face, FT_ULong(codePoint));
    // Index 0 means the font lacks the character. That and any FreeType failure return an empty
    // bitmap, which Draw passes over without inking.
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return glyph;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    glyph.left = face->glyph->bitmap_left;
    glyph.top = face->glyph->bitmap_top;
    glyph.width = int(bitmap.width);
    glyph.height = int(bitmap.rows);
    // The coverage is copied out because the face has a single glyph slot, which the next load
    // overwrites.
    glyph.coverage.resize(size_t(glyph.width) * glyph.height);
    for (int y = 0; y < glyph.height; ++y)
        for (int x = 0; x < glyph.width; ++x)
            glyph.coverage[size_t(y) * glyph.width + x] = float(bitmap.buffer[y * bitmap.pitch + x]) / 255.0f;
    return glyph;
}

// Sums kerning, advance and tracking just as Draw moves its pen; the two must stay in step or
// centred lines shift. FreeType's transform affects neither kerning nor linearHoriAdvance, hence
// the multiplication by stretchX.
float TextRenderer::Advance(const TextStyle& style, const std::string& utf8) {
    FT_Face face = impl_->Prepare(style, 0);
    float pen = 0;
    FT_UInt previous = 0;
    for (char32_t cp : DecodeUtf8(utf8)) {
        FT_UInt index = FT_Get_Char_Index(face, FT_ULong(cp));
        // There is no kerning at the start of a line or next to a missing glyph.
        if (previous && index) {
            FT_Vector kern;
            if (FT_Get_Kerning(face, previous, index, FT_KERNING_UNFITTED, &kern) == 0)
                pen += float(kern.x) / 64.0f * style.stretchX;
        }
        if (FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0)
            pen += float(face->glyph->linearHoriAdvance) / 65536.0f * style.stretchX;
        pen += style.tracking * style.size * style.stretchX;
        previous = index;
    }
    // Tracking after the last character is not part of the line.
    return pen - style.tracking * style.size * style.stretchX;
}

// Measured from the rendered H, so the result is a whole number of rows.
float TextRenderer::CapHeight(const TextStyle& style) {
    GlyphBitmap h = Glyph(style, U'H');
    return float(h.top);
}

void TextRenderer::Draw(GreyImage& target, const TextStyle& style, const std::string& utf8, float penX,
                        float baseline) {
    FT_UInt previous = 0;
    // The baseline snaps to a whole row; only the horizontal position keeps its fraction.
    int baseRow = int(std::lround(baseline));
    for (char32_t cp : DecodeUtf8(utf8)) {
        FT_Face face = impl_->Prepare(style, 0);
        FT_UInt index = FT_Get_Char_Index(face, FT_ULong(cp));
        if (previous && index) {
            FT_Vector kern;
            if (FT_Get_Kerning(face, previous, index, FT_KERNING_UNFITTED, &kern) == 0)
                penX += float(kern.x) / 64.0f * style.stretchX;
        }
        // A pen at 10.25 gives column 10 and an offset of 0.25 rendered into the glyph. Floor
        // keeps the offset from 0 up to 1 left of the picture too: -0.25 gives -1 and 0.75.
        float whole = std::floor(penX);
        GlyphBitmap g = Glyph(style, cp, penX - whole);
        for (int y = 0; y < g.height; ++y) {
            int ty = baseRow - g.top + y;
            if (ty < 0 || ty >= target.Height())
                continue;
            for (int x = 0; x < g.width; ++x) {
                int tx = int(whole) + g.left + x;
                if (tx < 0 || tx >= target.Width())
                    continue;
                float& dst = target.At(tx, ty);
                // Taking the maximum keeps coverage within 1 where neighbouring glyphs overlap,
                // and lets several lines share one target.
                dst = std::max(dst, g.coverage[size_t(y) * g.width + x]);
            }
        }
        face = impl_->Prepare(style, 0);
        if (FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0)
            penX += float(face->glyph->linearHoriAdvance) / 65536.0f * style.stretchX;
        penX += style.tracking * style.size * style.stretchX;
        previous = index;
    }
}

// With a centre of 512 and an advance of 300, the pen starts at 362.
void TextRenderer::DrawCentred(GreyImage& target, const TextStyle& style, const std::string& utf8,
                               float centreX, float baseline) {
    Draw(target, style, utf8, centreX - Advance(style, utf8) * 0.5f, baseline);
}
