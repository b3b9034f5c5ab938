// Scene 1's ground: the water surface (water.jpg, laid ten times at 20 % opacity with
// different repeats, sliding against each other) and the landscape's colour (berge.jpg:
// rock, grass and scree). Both tile seamlessly: every noise is periodic over the picture.
#include "Noise.h"
#include "Pictures.h"

#include <cmath>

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
        Rgb deep = Mix(Hex(0x0a2432), Hex(0x123a4e), swell);
        Rgb c = Mix(deep, Hex(0x2d6a80), SmoothStep(0.55f, 0.9f, crest) * 0.8f);
        c += Hex(0x1a3848) * (fine * 0.25f);
        // Glints of the evening sky on the sharpest crests.
        c += Hex(0xf0b890) * (std::pow(SmoothStep(0.82f, 0.98f, crest), 2.0f) * 0.55f);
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
        float cover = noise::Fbm2(u * 2 + warp * 0.4f, v * 2, 2, 6, 0.55f, 602);
        float scree = noise::Fbm2(u * 3 - warp * 0.3f, v * 3, 3, 5, 0.55f, 603);
        float detail = noise::Fbm2(u * 32, v * 32, 32, 4, 0.55f, 604);
        float grain = noise::Fbm2(u * 128, v * 128, 128, 2, 0.5f, 605);

        // Rock: grey-brown with strata and cracks.
        float strata = std::sin((v * 40 + warp * 3 + detail * 0.6f) * 3.14159f) * 0.5f + 0.5f;
        noise::Cell cell = noise::Cellular2(u * 14, v * 14, 14, 606);
        float crack = SmoothStep(0.06f, 0.0f, cell.second - cell.nearest);
        Rgb rock = Mix(Hex(0x5e564e), Hex(0x8a8276), strata * 0.5f + detail * 0.3f + 0.2f);
        rock = rock * (1.0f - crack * 0.55f) + Grey(grain * 0.04f);

        // Grass: olive to fresh green, with darker tufts.
        float tuft = noise::Fbm2(u * 64, v * 64, 64, 3, 0.6f, 607);
        Rgb grass = Mix(Hex(0x3c4a22), Hex(0x6a7a34), detail * 0.5f + 0.5f);
        grass = Mix(grass, Hex(0x27331a), SmoothStep(0.2f, 0.8f, tuft) * 0.5f);

        // Scree: light broken stones.
        noise::Cell stone = noise::Cellular2(u * 96, v * 96, 96, 608);
        float pebble = SmoothStep(0.7f, 0.3f, stone.nearest);
        Rgb screeColour = Mix(Hex(0x6e6a62), Hex(0xa49c90), pebble * (0.5f + 0.5f * noise::Unit(stone.id)));
        screeColour = screeColour * (0.75f + 0.25f * pebble);

        float grassAmount = SmoothStep(-0.1f, 0.25f, cover + detail * 0.15f);
        float screeAmount = SmoothStep(0.2f, 0.5f, scree) * (1 - grassAmount * 0.8f);
        Rgb c = Mix(rock, screeColour, screeAmount);
        c = Mix(c, grass, grassAmount * (1 - screeAmount));
        return c * (0.9f + 0.1f * grain);
    });
    return land;
}

} // namespace

void AddWaterAndLandscape(PictureSet& set) {
    set.push_back({"water.jpg", Water(), 1.0f, JpegOptions{92, true, true}});
    set.push_back({"berge.jpg", Landscape(), 1.0f, JpegOptions{92, true, true}});
}
