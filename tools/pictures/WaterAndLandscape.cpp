// Scene 1's ground: the water surface (water.jpg, laid ten times at 20 % opacity with
// different repeats, sliding against each other) and the landscape's colour (berge.jpg:
// rock, grass and scree). Both tile seamlessly: every noise is periodic over the picture.
#include "tools/common/Noise.h"
#include "Pictures.h"

#include <cmath>
#include <utility>

namespace {

Image Water() {
    constexpr int size = 512;
    Image water(size, size);
    water.Fill([&](int x, int y) {
        float u = (float(x) + 0.5f) / size, v = (float(y) + 0.5f) / size;
        // Wave crests: ridged noise on a warped domain, stretched along one axis like
        // wind-driven swell.
        float warp = noise::Fbm2(u * 4, v * 4, 4, 3, 0.5f, 501);
        float crest = noise::Ridged2(u * 6 + warp * 0.35f, v * 6 - warp * 0.2f, 6, 4, 0.55f, 502);
        float fine = noise::Fbm2(u * 16, v * 16, 16, 3, 0.5f, 503);
        float swell = noise::Fbm2(u * 3, v * 3, 3, 3, 0.5f, 504) * 0.5f + 0.5f;
        // The troughs hold the water's own blue-green, the slopes facing the viewer mirror
        // the sky's blue and the crests its warm horizon.
        Rgb deep = Mix(Hex(0x12304a), Hex(0x1c4a64), swell);
        Rgb c = Mix(deep, Hex(0x5a78a8), SmoothStep(0.45f, 0.85f, crest) * 0.7f);
        c += Hex(0x1a3848) * (fine * 0.25f);
        // Glints of the sun and the warm horizon on the sharpest crests.
        c += Hex(0xf4d0a8) * (std::pow(SmoothStep(0.8f, 0.98f, crest), 2.0f) * 0.6f);
        return c;
    });
    return water;
}

Image Landscape() {
    constexpr int size = 1024;
    Image land(size, size);
    land.Fill([&](int x, int y) {
        float u = (float(x) + 0.5f) / size, v = (float(y) + 0.5f) / size;
        // Where grass, rock and scree lie: large periodic patches with ragged borders.
        float warp = noise::Fbm2(u * 3, v * 3, 3, 4, 0.5f, 601);
        float cover = noise::Fbm2(u * 2 + warp * 0.5f, v * 2 - warp * 0.3f, 2, 7, 0.58f, 602);
        float scree = noise::Fbm2(u * 3 - warp * 0.4f, v * 3, 3, 6, 0.58f, 603);
        float detail = noise::Fbm2(u * 24, v * 24, 24, 4, 0.55f, 604);
        float grain = noise::Fbm2(u * 128, v * 128, 128, 2, 0.5f, 605);

        // Rock: weathered layers bent by the warp, with thin irregular fissures.
        float layers = noise::Fbm2(u * 4 + warp * 0.8f, v * 4, 4, 3, 0.5f, 606);
        float strata = std::sin((v * 18 + layers * 2.5f) * 6.2831853f) * 0.5f + 0.5f;
        float fissure = std::pow(noise::Ridged2(u * 10 + warp, v * 10, 10, 3, 0.45f, 607), 6.0f);
        Rgb rock =
            Mix(Hex(0x5a524a), Hex(0x8c8478), Clamp01(0.45f + detail * 0.35f + (strata - 0.5f) * 0.25f));
        rock = Mix(rock, Hex(0x6a5e50), SmoothStep(0.2f, 0.6f, layers) * 0.4f);
        rock = rock * (1.0f - SmoothStep(0.35f, 0.8f, fissure) * 0.45f) + Grey(grain * 0.035f);
        // Relief at the scale the hills are seen from the flight (a few texels a screen
        // pixel or less): small knobs and cracks lit from the upper left, so the rock keeps
        // its edges where the picture lands a little magnified.
        auto relief = [](float ru, float rv) {
            return noise::Fbm2(ru * 48, rv * 48, 48, 3, 0.55f, 612) +
                   0.6f * noise::Ridged2(ru * 160, rv * 160, 160, 2, 0.5f, 613);
        };
        const float texel = 1.0f / size;
        float here = relief(u, v);
        float slope = (relief(u - texel, v - texel) - here) * 9.0f;
        float crack = std::pow(noise::Ridged2(u * 56 + warp * 0.5f, v * 56, 56, 2, 0.5f, 614), 8.0f);
        float lit = Clamp01(0.78f + slope) * (1.0f - SmoothStep(0.4f, 0.85f, crack) * 0.55f);
        rock = rock * (0.55f + 0.55f * lit);

        // Grass: olive and dry green, with darker tufts and lighter dry patches.
        float tuft = noise::Fbm2(u * 96, v * 96, 96, 3, 0.6f, 608);
        float dry = noise::Fbm2(u * 8, v * 8, 8, 4, 0.55f, 609);
        Rgb grass = Mix(Hex(0x3a4422), Hex(0x5e6a30), Clamp01(0.5f + detail * 0.5f));
        grass = Mix(grass, Hex(0x7a7442), SmoothStep(0.1f, 0.6f, dry) * 0.5f);
        grass = Mix(grass, Hex(0x252d16), SmoothStep(0.0f, 0.7f, tuft) * 0.45f);
        // Blades and clumps a few texels across, light on dark, for a crisp turf.
        float blades = noise::Fbm2(u * 256, v * 256, 256, 2, 0.5f, 615);
        grass = grass * (0.8f + 0.35f * Clamp01(0.5f + blades));

        // Scree: small broken stones of mixed size, each a lit bump with its own tone.
        noise::Cell big = noise::Cellular2(u * 70 + warp * 0.8f, v * 70, 70, 610);
        noise::Cell small = noise::Cellular2(u * 150, v * 150, 150, 611);
        // Each stone is a rounded bump lit from one side, with soft shadowed gaps.
        auto stone = [](const noise::Cell& c, float cu, float cv) {
            float gap = SmoothStep(0.0f, 0.35f, c.second - c.nearest);
            float lit = Clamp01(0.6f + ((c.pointX - cu) + (c.pointY - cv)) * 0.9f);
            return std::pair<float, float>(gap * (0.55f + 0.45f * lit), noise::Unit(c.id));
        };
        auto [bigEdge, bigTone] = stone(big, u * 70 + warp * 0.8f, v * 70);
        auto [smallEdge, smallTone] = stone(small, u * 150, v * 150);
        Rgb screeColour =
            Mix(Hex(0x6a655c), Hex(0xaaa294), bigTone * 0.7f + 0.15f) * (0.55f + 0.45f * bigEdge);
        Rgb grit = Mix(Hex(0x5e5a52), Hex(0x9a9284), smallTone) * (0.6f + 0.4f * smallEdge);
        screeColour = Mix(screeColour, grit, SmoothStep(0.3f, 0.7f, noise::Unit(big.id, 9)) * 0.6f);

        // Ragged, fairly hard borders between the covers: soft ones read as blur.
        float fray = noise::Fbm2(u * 64, v * 64, 64, 3, 0.55f, 616) * 0.12f;
        float grassAmount = SmoothStep(0.1f, 0.18f, cover + detail * 0.25f + fray);
        float screeAmount = SmoothStep(0.33f, 0.42f, scree + detail * 0.2f + fray) * (1 - grassAmount);
        Rgb c = Mix(rock, screeColour, screeAmount);
        c = Mix(c, grass, grassAmount);
        return c * (0.92f + 0.08f * grain);
    });
    return land;
}

} // namespace

void AddWaterAndLandscape(PictureSet& set) {
    set.push_back({"water.jpg", Water(), 1.0f, JpegOptions{92, true, true}});
    set.push_back({"berge.jpg", Landscape(), 1.0f, JpegOptions{92, true, true}});
}
