// The loading screen (data/textures/loading.jpg): the demo's title and a subtitle on a dark
// background, stretched over the whole 4:3 screen while the textures load. The progress
// bar is drawn over it at 85 % of the screen height, from 27 % to 73 % of the width, so
// that band is kept calm and dark for the white bar to read.
#include "Canvas.h"
#include "tools/common/Noise.h"
#include "Pictures.h"
#include "TextRenderer.h"

#include <cmath>

namespace {

constexpr int kSize = 1024;

Rgb Background(float u, float v, float aspect) {
    float cx = u - aspect * 0.5f;
    // A deep violet glow behind the title that sinks into near-black toward the edges.
    float glow = std::exp(-(cx * cx * 1.6f + (v - 0.40f) * (v - 0.40f) * 5.0f));
    Rgb c = Mix(Hex(0x04050b), Hex(0x1d1446), glow);
    // Slow coloured gas: teal on one side, magenta on the other.
    float gas = noise::Fbm2(u * 2.2f, v * 2.2f, 0, 6, 0.55f, 401) * 0.5f + 0.5f;
    float tint = noise::Fbm2(u * 1.3f + 7.1f, v * 1.3f, 0, 4, 0.5f, 402) * 0.5f + 0.5f;
    Rgb gasColour = Mix(Hex(0x0d4a5c), Hex(0x5a1a5e), SmoothStep(0.3f, 0.7f, tint));
    c += gasColour * (std::pow(gas, 3.0f) * 0.55f * (0.35f + 0.65f * glow));
    // A faint horizon of light through the title line.
    c +=
        Hex(0x3a2a6a) * (std::exp(-std::pow((v - 0.47f) / 0.012f, 2.0f)) * 0.35f * std::exp(-cx * cx * 2.0f));
    // The lower part sinks into darkness, calmest where the bar runs, so the white bar
    // and its frame read clearly.
    float floor = SmoothStep(0.60f, 0.80f, v);
    float band = std::exp(-std::pow((v - 0.849f) / 0.06f, 2.0f));
    c *= 1.0f - 0.55f * floor - 0.25f * band * floor;
    // Overall vignette.
    float r = std::sqrt(cx * cx + (v - 0.5f) * (v - 0.5f) * 1.6f);
    c *= 1.0f - 0.6f * SmoothStep(0.4f, 1.0f, r);
    return c;
}

} // namespace

void AddLoadingScreen(PictureSet& set, TextRenderer& text) {
    Canvas canvas{kSize, kSize, 4.0f / 3.0f};
    Image picture(kSize, kSize);
    picture.Fill(
        [&](int x, int y) { return Background(canvas.U(float(x)), canvas.V(float(y)), canvas.aspect); });

    // Stars, sparse and small, only in the upper half.
    for (int i = 0; i < 140; ++i) {
        float u = noise::Unit(i, 1, 403) * canvas.aspect, v = noise::Unit(i, 2, 403) * 0.62f;
        float bright = std::pow(noise::Unit(i, 3, 403), 3.0f) * 0.8f + 0.15f;
        float px = canvas.X(u), py = canvas.Y(v);
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) {
                int x = int(px) + dx, y = int(py) + dy;
                if (x < 0 || y < 0 || x >= kSize || y >= kSize)
                    continue;
                // Round on screen: horizontal texel distance counts 4/3 as much.
                float ex = (float(x) + 0.5f - px) * canvas.aspect, ey = float(y) + 0.5f - py;
                float w = std::exp(-(ex * ex + ey * ey) / 1.2f) * bright;
                picture.At(x, y) += Mix(Hex(0xb8c8ff), Hex(0xffe8c8), noise::Unit(i, 4, 403)) * w;
            }
    }

    // Title and subtitle as coverage, then glow and colour.
    GreyImage title(kSize, kSize), subtitle(kSize, kSize);
    TextStyle titleStyle{FontFace::SansBold, 0.17f * kSize, canvas.TextStretch(), 0.16f};
    float centre = kSize * 0.5f;
    text.DrawCentred(title, titleStyle, "VEMTRA", centre, 0.47f * kSize);
    TextStyle subStyle{FontFace::Sans, 0.036f * kSize, canvas.TextStretch(), 0.32f};
    std::string sub = "A REALTIME DEMO";
    text.DrawCentred(subtitle, subStyle, sub, centre, 0.565f * kSize);
    GreyImage glow = title.Blurred(34, false);
    GreyImage subGlow = subtitle.Blurred(10, false);
    float titleTop = 0.47f * kSize - text.CapHeight(titleStyle);
    float titleBottom = 0.47f * kSize;
    picture.Fill([&](int x, int y) {
        Rgb c = picture.At(x, y);
        c += Hex(0x7a4cff) * (glow.At(x, y) * 0.9f) + Hex(0x4ac0ff) * (subGlow.At(x, y) * 0.35f);
        float t = Clamp01((float(y) - titleTop) / (titleBottom - titleTop));
        Rgb face = Mix(Hex(0xfff6e0), Hex(0xffa85a), SmoothStep(0.35f, 1.0f, t));
        c = Mix(c, face, title.At(x, y));
        c = Mix(c, Hex(0xc8d4f0), subtitle.At(x, y));
        return c;
    });

    // Thin rules either side of the subtitle.
    float subHalf = text.Advance(subStyle, sub) * 0.5f;
    for (int side = -1; side <= 1; side += 2) {
        for (int x = 0; x < kSize; ++x) {
            float from = centre + float(side) * (subHalf + 24), to = centre + float(side) * (subHalf + 150);
            float a = (float(x) - from) / (to - from);
            if (a < 0 || a > 1)
                continue;
            float fade = std::sin(a * 3.14159f);
            int y = int(0.565f * kSize - text.CapHeight(subStyle) * 0.5f);
            picture.At(x, y) += Hex(0x6a78b0) * (0.7f * fade);
            picture.At(x, y + 1) += Hex(0x6a78b0) * (0.25f * fade);
        }
    }
    set.push_back({"loading.jpg", picture, 4.0f / 3.0f, JpegOptions{93, true, true}});
}
