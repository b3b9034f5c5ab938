// The demo's text pictures: the three title cards added over scene 1 (light text on pure
// black, since black adds nothing), the credits picture with its mask for scene 5's
// rippling band (picture added after the screen is multiplied by the mask), and the
// greetings column scrolled twice in scene 3 (tiling vertically without a seam).
#include "Canvas.h"
#include "Pictures.h"
#include "TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Light text with a soft glow on black. The glow is cut where it would round to zero, so
// the black stays exactly black.
Image Glowing(const GreyImage& ink, Rgb face, Rgb glowColour, float glowRadius, float glowStrength) {
    GreyImage glow = ink.Blurred(glowRadius, false);
    Image out(ink.Width(), ink.Height());
    out.Fill([&](int x, int y) {
        float g = glow.At(x, y) * glowStrength;
        g = g < 0.006f ? 0.0f : g;
        Rgb c = glowColour * g;
        return Mix(c, face, ink.At(x, y));
    });
    return out;
}

struct Card {
    const char* name;
    const char* line;
    const char* small;
    FontFace face;
    float size;      // em, fraction of the screen height
    float tracking;  // em
    float centreU;   // fraction of the screen width
    float baselineV; // fraction of the screen height
};

void AddTitleCardsTo(PictureSet& set, TextRenderer& text) {
    // Over the first, third and fifth shots of the mountain flight: the name, what it is,
    // and the year, each placed where the landscape leaves room.
    const Card cards[] = {
        {"intro1.jpg", "VEMTRA", "", FontFace::SansLight, 0.20f, 0.30f, 0.5f, 0.56f},
        {"intro2.jpg", "a realtime demo", "", FontFace::SansLight, 0.085f, 0.10f, 0.5f, 0.73f},
        {"intro3.jpg", "2026", "made for the screen", FontFace::SansLight, 0.14f, 0.25f, 0.5f, 0.40f},
    };
    constexpr int size = 1024;
    Canvas canvas{size, size, 4.0f / 3.0f};
    for (const Card& card : cards) {
        GreyImage ink(size, size);
        TextStyle style{card.face, card.size * size, canvas.TextStretch(), card.tracking};
        text.DrawCentred(ink, style, card.line, card.centreU * size, card.baselineV * size);
        if (card.small[0]) {
            TextStyle small{FontFace::Sans, 0.032f * size, canvas.TextStretch(), 0.35f};
            text.DrawCentred(ink, small, card.small, card.centreU * size, (card.baselineV + 0.08f) * size);
        }
        set.push_back({card.name, Glowing(ink, Hex(0xfff4e6), Hex(0xffb070), 26, 0.55f), 4.0f / 3.0f,
                       JpegOptions{95, true, false}});
    }
}

// The credits ripple on a 4 x 4 grid whose inner lines swing by up to 0.061 of the
// picture across and down: text that crossed a line would be squeezed on one side and
// stretched on the other. So every entry lives inside one cell, clear of the reach of
// the lines around it, and the picture reads as a table of sixteen entries: a role above
// a name, each cell scaled as a whole while the lines swing.
constexpr int kRippleGrid = 4;
constexpr float kRippleReach = 0.0606f; // the largest swing of a grid line, in texture units

void AddCreditsTo(PictureSet& set, TextRenderer& text) {
    // The band is the full screen width and 70 % of its height.
    constexpr int width = 1024, height = 512;
    Canvas canvas{width, height, 4.0f / (3.0f * 0.7f)};
    const float stretch = canvas.TextStretch();
    const float cellW = float(width) / kRippleGrid, cellH = float(height) / kRippleGrid;
    // What stays inside a cell however far its lines swing: across, a column of the cell
    // width less the reach on both sides; down, a band of the cell height less the reach.
    const float safeW = cellW - 2.0f * kRippleReach * width - 8.0f;
    const float safeH = cellH - 2.0f * kRippleReach * height;

    struct Entry {
        const char* role;
        const char* name;
    };
    const Entry entries[kRippleGrid][kRippleGrid] = {
        {{"a demo by", "Kelvaron"}, {"this was", "VEMTRA"}, {"shown at", "Polarity"}, {"in", "2026"}},
        {{"code", "Halden"}, {"code", "Mirekk"}, {"effects", "Sorrel"}, {"direction", "Kestrel"}},
        {{"graphics", "Ostra"}, {"meshes", "Vessel"}, {"music", "Tidewell"}, {"sound", "Brisk"}},
        {{"window", "SDL2"}, {"dialogs", "FLTK"}, {"mp3", "mpg123"}, {"jpeg", "libjpeg"}},
    };
    GreyImage ink(width, height), roleInk(width, height), titleInk(width, height);
    for (int row = 0; row < kRippleGrid; ++row) {
        // One size for the names of a row: the largest at which all of them fit.
        TextStyle name{FontFace::SansBold, 0.50f * safeH, stretch, 0.02f};
        for (const Entry& e : entries[row])
            while (text.Advance(name, e.name) > safeW)
                name.size -= 0.5f;
        for (int col = 0; col < kRippleGrid; ++col) {
            const Entry& e = entries[row][col];
            const float cx = cellW * (float(col) + 0.5f), cy = cellH * (float(row) + 0.5f);
            TextStyle role{FontFace::Sans, 0.36f * safeH, stretch, 0.08f};
            while (text.Advance(role, e.role) > safeW)
                role.size -= 0.5f;
            // Role and name together fill the safe band: the role's cap line near its top,
            // the name's descenders near its bottom.
            const float roleBase = cy - 0.5f * safeH + text.CapHeight(role) + 1.0f;
            const float nameBase = cy + 0.5f * safeH - 0.24f * name.size - 1.0f;
            text.DrawCentred(roleInk, role, e.role, cx, roleBase);
            const bool title = row == 0 && col == 1;
            text.DrawCentred(title ? titleInk : ink, name, e.name, cx, nameBase);
        }
    }
    // Everything drawn: the outline grows around all of it.
    GreyImage all(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            all.At(x, y) = std::max({ink.At(x, y), roleInk.At(x, y), titleInk.At(x, y)});
    GreyImage outline = all.Grown(3.0f);

    Image picture(width, height), mask(width, height);
    picture.Fill([&](int x, int y) {
        Rgb c = Hex(0x0a1020) * outline.At(x, y);
        c = Mix(c, Hex(0x9cc2f0), roleInk.At(x, y));
        c = Mix(c, Hex(0xffdcaa), ink.At(x, y)); // warm names over the cool roles
        return Mix(c, Hex(0xffb060), titleInk.At(x, y));
    });
    mask.Fill([&](int x, int y) { return Grey(1.0f - outline.At(x, y)); });
    set.push_back({"credits.jpg", picture, canvas.aspect, JpegOptions{95, true, false}});
    set.push_back({"credits_maske.jpg", mask, canvas.aspect, JpegOptions{95, true, false}});
}

void AddGreetingsTo(PictureSet& set, TextRenderer& text) {
    // Shown in two columns of different widths (35 % and 22 % of the screen width, full
    // height) that scroll against each other over the same place, the narrow one twice as
    // bright. The lines are few and far apart, so two lines of the two copies lie over
    // each other only briefly, and they alternate between the left and the right of the
    // column: where a line of one copy meets the other copy's next line, they meet side
    // by side rather than on top of each other.
    constexpr int width = 256, height = 512;
    Canvas canvas{width, height, 0.37f};
    const char* lines[] = {"greetings to", "Nullsector", "Halcyon Drift", "Ferrite",
                           "Polyphase",    "Moire Unit", "Cathode Nine",  "Brass Owl"};
    constexpr int count = sizeof lines / sizeof lines[0];
    GreyImage ink(width, height), heading(width, height);
    // Even spacing over the whole height, so the column repeats without a seam.
    const float pitch = float(height) / float(count);
    // One size for every name: the largest at which the longest fits its side.
    TextStyle nameStyle{FontFace::SansBold, 27.0f, canvas.TextStretch(), 0.03f};
    for (int i = 1; i < count; ++i)
        while (text.Advance(nameStyle, lines[i]) > width * 0.66f)
            nameStyle.size -= 0.5f;
    const TextStyle headingStyle{FontFace::SansBold, nameStyle.size, canvas.TextStretch(), 0.06f};
    for (int i = 0; i < count; ++i) {
        const bool isHeading = i == 0;
        const TextStyle& s = isHeading ? headingStyle : nameStyle;
        const float baseline = pitch * (float(i) + 0.5f) + 0.35f * s.size;
        const float w = text.Advance(s, lines[i]);
        const float left = isHeading ? (width - w) * 0.5f : (i % 2 ? 10.0f : width - 10.0f - w);
        text.Draw(isHeading ? heading : ink, s, lines[i], left, baseline);
    }
    Image picture(width, height);
    picture.Fill([&](int x, int y) {
        Rgb c = Hex(0xd8ffe4) * ink.At(x, y);
        return c + Hex(0x7cff9a) * heading.At(x, y);
    });
    set.push_back({"greets.jpg", picture, canvas.aspect, JpegOptions{95, true, false}});
}

} // namespace

void AddTitleCards(PictureSet& set, TextRenderer& text) {
    AddTitleCardsTo(set, text);
}
void AddCredits(PictureSet& set, TextRenderer& text) {
    AddCreditsTo(set, text);
}
void AddGreetings(PictureSet& set, TextRenderer& text) {
    AddGreetingsTo(set, text);
}
