// The texture font (data/textures/font.jpg): a 16 x 16 grid of character cells, code n in
// column n mod 16 and row n div 16 from the top; white glyphs on black for the printable
// ASCII codes 32 to 126 and the Latin-1 codes 160 to 255. Every glyph sits centred in its
// cell inside a black margin, so linear filtering at a cell's border never picks up ink
// of a neighbour. Scene 3 also lays the whole sheet over its green lattice.
#include "Pictures.h"
#include "TextRenderer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSheet = 512;
constexpr int kCell = kSheet / 16;
constexpr int kMargin = 3; // black texels kept on each side of a cell

bool Printable(int code) {
    return (code >= 33 && code <= 126) || (code >= 161 && code <= 255);
}

} // namespace

void AddFontSheet(PictureSet& set, TextRenderer& text) {
    // One em size and one baseline for all cells (so printed text lines up): the largest
    // size at which the ink of every ASCII glyph fits inside the margins. Latin-1 capitals
    // with accents are taller; they are drawn a little smaller on the same baseline.
    const int room = kCell - 2 * kMargin;
    TextStyle style{FontFace::SansMonoBold, 30, 1, 0};
    int baseline = 0;
    for (;; style.size -= 0.25f) {
        int top = -1000, bottom = 1000, widest = 0;
        for (int code = 33; code <= 126; ++code) {
            GlyphBitmap g = text.Glyph(style, char32_t(code));
            top = std::max(top, g.top);
            bottom = std::min(bottom, g.top - g.height);
            widest = std::max(widest, g.width);
        }
        if (top - bottom <= room && widest <= room) {
            baseline = kMargin + top + (room - (top - bottom)) / 2;
            break;
        }
    }

    Image sheet(kSheet, kSheet);
    for (int code = 0; code < 256; ++code) {
        if (!Printable(code))
            continue; // control codes, space, DEL, C1 controls and no-break space stay empty
        int cellX = (code % 16) * kCell, cellY = (code / 16) * kCell;
        TextStyle own = style;
        GlyphBitmap probe = text.Glyph(own, char32_t(code));
        while (own.size > 8 &&
               (baseline - probe.top < kMargin || baseline - probe.top + probe.height > kCell - kMargin ||
                probe.width > room)) {
            own.size -= 0.25f;
            probe = text.Glyph(own, char32_t(code));
        }
        // Centre the ink horizontally, to a quarter texel.
        float pen = float(kCell) * 0.5f - (float(probe.left) + float(probe.width) * 0.5f);
        float whole = std::floor(pen);
        GlyphBitmap g = text.Glyph(own, char32_t(code), std::round((pen - whole) * 4.0f) / 4.0f);
        for (int y = 0; y < g.height; ++y) {
            int ty = baseline - g.top + y;
            for (int x = 0; x < g.width; ++x) {
                int tx = int(whole) + g.left + x;
                // The margin is never written, whatever the glyph.
                if (tx < kMargin || tx >= kCell - kMargin || ty < kMargin || ty >= kCell - kMargin)
                    continue;
                float v = g.coverage[size_t(y) * g.width + x];
                Rgb& dst = sheet.At(cellX + tx, cellY + ty);
                dst = Grey(std::max(dst.r, v));
            }
        }
    }
    set.push_back({"font.jpg", sheet, 1.0f, JpegOptions{95, true, false}});
}
