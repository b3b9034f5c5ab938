// The four materials of scene 4's cave, all tiling seamlessly: cave_1 is the rock that
// covers almost every wall; cave_0 (glowing veins), cave_2 (crystals) and cave_3 (wet
// stone) dress small details. The cave is lit by one white light, so the pictures carry
// the colour: warm brown rock, cold teal light in the veins and crystals.
#include "Noise.h"
#include "Pictures.h"

#include <cmath>

namespace {

float U(int x, int size) {
    return (float(x) + 0.5f) / float(size);
}

Rgb Rock(float u, float v, uint32_t seed) {
    float warp = noise::Fbm2(u * 3, v * 3, 3, 4, 0.5f, seed);
    float layers = std::sin((v * 9 + warp * 1.6f) * 6.2831853f) * 0.5f + 0.5f;
    float body = noise::Fbm2(u * 4 + warp * 0.5f, v * 4, 4, 6, 0.58f, seed + 1) * 0.5f + 0.5f;
    float grit = noise::Fbm2(u * 64, v * 64, 64, 3, 0.6f, seed + 2);
    // Thin, irregular fissures rather than a regular crack pattern.
    float fissure = std::pow(noise::Ridged2(u * 6 + warp * 0.8f, v * 6, 6, 3, 0.45f, seed + 3), 6.0f);
    float crack = SmoothStep(0.3f, 0.8f, fissure);
    Rgb c = Mix(Hex(0x3a2e26), Hex(0x7a6452), body * 0.7f + layers * 0.3f);
    c = Mix(c, Hex(0x5a5a56), SmoothStep(0.6f, 0.9f, noise::Fbm2(u * 6, v * 6, 6, 3, 0.5f, seed + 4)) * 0.5f);
    c *= 1.0f - crack * 0.6f;
    return c * (0.9f + grit * 0.12f);
}

Image RockWall() {
    constexpr int size = 1024;
    Image image(size, size);
    image.Fill([&](int x, int y) { return Rock(U(x, size), U(y, size), 801); });
    return image;
}

Image GlowingVeins() {
    constexpr int size = 512;
    Image image(size, size);
    image.Fill([&](int x, int y) {
        float u = U(x, size), v = U(y, size);
        Rgb c = Rock(u, v, 811) * 0.55f;
        float warp = noise::Fbm2(u * 2, v * 2, 2, 3, 0.5f, 812);
        float vein = noise::Ridged2(u * 3 + warp * 0.5f, v * 3, 3, 4, 0.5f, 813);
        float core = SmoothStep(0.86f, 0.97f, vein);
        float halo = SmoothStep(0.6f, 0.95f, vein);
        c += Hex(0x1a8a9a) * (halo * 0.6f);
        c = Mix(c, Hex(0xb8fff4), core);
        return c;
    });
    return image;
}

Image Crystals() {
    constexpr int size = 512;
    Image image(size, size);
    image.Fill([&](int x, int y) {
        float u = U(x, size), v = U(y, size);
        noise::Cell cell = noise::Cellular2(u * 6, v * 6, 6, 821);
        // Each cell is one crystal face: a flat tilt shades it, an edge catches the light.
        float tilt = noise::Unit(cell.id, 1);
        float hue = noise::Unit(cell.id, 2);
        Rgb base = Mix(Hex(0x3a2a6a), Hex(0x2a7a8a), hue);
        float dx = u * 6 - cell.pointX, dy = v * 6 - cell.pointY;
        float facet = 0.5f + 0.5f * (dx * std::cos(tilt * 6.28f) + dy * std::sin(tilt * 6.28f)) * 1.6f;
        Rgb c = base * (0.5f + facet * 0.9f);
        float edge = SmoothStep(0.05f, 0.0f, cell.second - cell.nearest);
        c = Mix(c, Hex(0xd8f0ff), edge * 0.8f);
        float sparkle = std::pow(noise::Unit(uint32_t(x), uint32_t(y), 822), 60.0f);
        return c + Grey(sparkle * 0.8f) + Hex(0x6a40c0) * (0.1f * tilt);
    });
    return image;
}

Image WetStone() {
    constexpr int size = 512;
    Image image(size, size);
    image.Fill([&](int x, int y) {
        float u = U(x, size), v = U(y, size);
        Rgb c = Mix(Rock(u, v, 831), Hex(0x2a3034), 0.55f) * 0.8f;
        // Water films: darker, smoother patches with bright glints along their ripples.
        float film = SmoothStep(0.0f, 0.3f, noise::Fbm2(u * 3, v * 3, 3, 5, 0.55f, 832));
        float ripple = noise::Fbm2(u * 24, v * 24, 24, 3, 0.5f, 833);
        c = Mix(c, Hex(0x1a2226), film * 0.6f);
        c += Hex(0x9ac8d8) * (film * std::pow(Clamp01(ripple * 1.4f), 3.0f) * 0.6f);
        float drops = std::pow(noise::Unit(uint32_t(x / 2), uint32_t(y / 2), 834), 80.0f);
        return c + Grey(drops * 0.5f * film);
    });
    return image;
}

} // namespace

void AddCaveMaterials(PictureSet& set) {
    // Full-resolution colour: halved chroma would differ across the wrap by a texel.
    JpegOptions jpeg{92, true, true};
    set.push_back({"cave_0.jpg", GlowingVeins(), 1.0f, jpeg});
    set.push_back({"cave_1.jpg", RockWall(), 1.0f, jpeg});
    set.push_back({"cave_2.jpg", Crystals(), 1.0f, jpeg});
    set.push_back({"cave_3.jpg", WetStone(), 1.0f, jpeg});
}
