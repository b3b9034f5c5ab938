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

void AddCreditsTo(PictureSet& set, TextRenderer& text) {
    // The band is the full screen width and 70 % of its height.
    constexpr int width = 1024, height = 512;
    Canvas canvas{width, height, 4.0f / (3.0f * 0.7f)};
    const float stretch = canvas.TextStretch();
    GreyImage ink(width, height);
    float cx = width * 0.5f;

    TextStyle title{FontFace::SansBold, 0.20f * height, stretch, 0.22f};
    text.DrawCentred(ink, title, "VEMTRA", cx, 0.27f * height);
    TextStyle sub{FontFace::Sans, 0.055f * height, stretch, 0.30f};
    text.DrawCentred(ink, sub, "A REALTIME DEMO", cx, 0.375f * height);

    struct Row {
        const char* role;
        const char* text;
    };
    const Row rows[] = {
        {"code", "C++17 and OpenGL 1.1"},
        {"graphics", "procedural, built from code"},
        {"music", "synthesised in code"},
        {"libraries", "SDL2 FLTK mpg123 libjpeg-turbo"},
    };
    TextStyle role{FontFace::Sans, 0.058f * height, stretch, 0.05f};
    TextStyle value{FontFace::SansBold, 0.058f * height, stretch, 0.0f};
    GreyImage roleInk(width, height);
    // Centre the two-column block: role names right-aligned, values left-aligned.
    float widestRole = 0, widestValue = 0;
    for (const Row& r : rows) {
        widestRole = std::max(widestRole, text.Advance(role, r.role));
        widestValue = std::max(widestValue, text.Advance(value, r.text));
    }
    float gutter = cx + (widestRole - widestValue) * 0.5f;
    for (int i = 0; i < 4; ++i) {
        float baseline = (0.53f + 0.105f * float(i)) * height;
        text.Draw(roleInk, role, rows[i].role, gutter - 18 - text.Advance(role, rows[i].role), baseline);
        text.Draw(ink, value, rows[i].text, gutter + 18, baseline);
    }
    // Everything drawn: the outline grows around both.
    GreyImage all(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            all.At(x, y) = std::max(ink.At(x, y), roleInk.At(x, y));
    GreyImage outline = all.Grown(3.5f);

    Image picture(width, height), mask(width, height);
    picture.Fill([&](int x, int y) {
        float t = float(y) / float(height);
        Rgb face = Mix(Hex(0xfff2d8), Hex(0xffc070), SmoothStep(0.05f, 0.3f, t) * (t < 0.42f ? 1.0f : 0.0f));
        Rgb c = Hex(0x0a1020) * outline.At(x, y);
        c = Mix(c, Hex(0x8ab0e0), roleInk.At(x, y));
        return Mix(c, face, ink.At(x, y));
    });
    mask.Fill([&](int x, int y) { return Grey(1.0f - outline.At(x, y)); });
    set.push_back({"credits.jpg", picture, canvas.aspect, JpegOptions{95, true, false}});
    set.push_back({"credits_maske.jpg", mask, canvas.aspect, JpegOptions{95, true, false}});
}

void AddGreetingsTo(PictureSet& set, TextRenderer& text) {
    // Shown in two columns of different widths (35 % and 22 % of the screen width, full
    // height); composed for proportions between the two, so neither distorts much.
    constexpr int width = 256, height = 512;
    Canvas canvas{width, height, 0.37f};
    const char* lines[] = {"greetings",  "to all",  "demo makers", "coders",   "pixel artists", "musicians",
                           "organisers", "and you", "watching",    "keep the", "scene alive"};
    constexpr int count = sizeof lines / sizeof lines[0];
    GreyImage ink(width, height), heading(width, height);
    // Even spacing over the whole height, so the column repeats without a seam.
    float pitch = float(height) / float(count);
    TextStyle style{FontFace::SansBold, 24, canvas.TextStretch(), 0.02f};
    TextStyle big{FontFace::SansBold, 27, canvas.TextStretch(), 0.06f};
    for (int i = 0; i < count; ++i) {
        bool isHeading = i == 0 || i == 9 || i == 10;
        float baseline = pitch * (float(i) + 0.5f) + 9;
        TextStyle s = isHeading ? big : style;
        while (text.Advance(s, lines[i]) > width - 20)
            s.size -= 0.5f;
        text.DrawCentred(isHeading ? heading : ink, s, lines[i], width * 0.5f, baseline);
    }
    Image picture(width, height);
    picture.Fill([&](int x, int y) {
        Rgb c = Hex(0xc8ffd8) * ink.At(x, y);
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
