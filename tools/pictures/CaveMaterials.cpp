// The four materials of scene 4's cave, all tiling seamlessly: cave_1 is the rock that
// covers almost every wall; cave_0 (glowing veins), cave_2 (crystals) and cave_3 (wet
// flowstone) dress small details. The cave is lit by one white light that travels with
// the viewer; the pictures carry the colour (pale limestone with ochre and rust stains,
// grey-blue seams, cold teal light in the veins and crystals) and the darkness the light
// cannot give: cracks, pits and hollows sink into shadow while ridges stay bright. The
// rock is drawn without a grain direction, so the planar projections of neighbouring wall
// faces meet without a visible change of direction.
#include "tools/common/Noise.h"
#include "Pictures.h"

#include <cmath>
#include <vector>

#include "ParallelRows.h"

namespace {

float U(int x, int size) {
    return (float(x) + 0.5f) / float(size);
}

// Height of the rock surface at (u, v), in roughly [-1, 1]: broad bosses, pitting and a
// fine grit; the picture's shading follows it.
float RockHeight(float u, float v, uint32_t seed) {
    float warp = noise::Fbm2(u * 3, v * 3, 3, 3, 0.5f, seed);
    float bosses = noise::Fbm2(u * 5 + warp * 0.6f, v * 5 - warp * 0.4f, 5, 4, 0.5f, seed + 1);
    float pits = noise::Cellular2(u * 14, v * 14, 14, seed + 2).nearest;
    return bosses * 0.9f + (pits - 0.45f) * 0.25f;
}

// The rock's height field at one picture size, wrapped, so its cavity shading reads
// neighbours from a table instead of recomputing the noise.
class RockRelief {
  public:
    RockRelief(int size, uint32_t seed) : size_(size), height_(size_t(size) * size) {
        ForEachRow(size, [&](int y) {
            for (int x = 0; x < size; ++x)
                height_[size_t(y) * size + x] = RockHeight(U(x, size), U(y, size), seed);
        });
    }
    float At(int x, int y) const {
        x = ((x % size_) + size_) % size_;
        y = ((y % size_) + size_) % size_;
        return height_[size_t(y) * size_ + x];
    }
    // How far a point stands above (positive) or sinks below the ring of points around it
    // at `divisor`ths of the picture: small rings find cracks and pits, large ones the
    // broad hollows between bosses.
    float Relief(int x, int y, int divisor = 40) const {
        const int r = size_ / divisor, d = r * 7 / 10;
        float around = At(x + r, y) + At(x - r, y) + At(x, y + r) + At(x, y - r) + At(x + d, y + d) +
                       At(x - d, y + d) + At(x + d, y - d) + At(x - d, y - d);
        return At(x, y) - around * 0.125f;
    }

  private:
    int size_;
    std::vector<float> height_;
};

// The rock at (u, v) with the relief of its fine and broad neighbourhoods. The light in
// the cave never reaches into cracks and hollows, so the picture carries that darkness:
// hollows sink to near black, ridges and bosses stay bright.
Rgb Rock(float u, float v, float relief, float hollow, uint32_t seed) {
    float cavity = Clamp01(0.5f + relief * 1.6f);
    float broad = Clamp01(0.5f + hollow * 1.3f);

    // Mineral colours in broad patches.
    float stain = noise::Fbm2(u * 3 + 7.3f, v * 3, 3, 4, 0.55f, seed + 3);
    float iron = SmoothStep(0.15f, 0.55f, noise::Fbm2(u * 4, v * 4 + 3.1f, 4, 4, 0.5f, seed + 4));
    float seam = SmoothStep(0.2f, 0.6f, noise::Fbm2(u * 2 + 1.7f, v * 2, 2, 4, 0.55f, seed + 5));
    Rgb c = Mix(Hex(0xd6c29c), Hex(0xf2e4c4), Clamp01(0.5f + stain * 0.9f)); // limestone
    c = Mix(c, Hex(0xb07a50), iron * 0.5f);                                  // ochre and rust
    c = Mix(c, Hex(0x8996a2), seam * 0.45f);                                 // grey-blue seams
    float moss = SmoothStep(0.35f, 0.7f, noise::Fbm2(u * 6, v * 6, 6, 3, 0.5f, seed + 6));
    c = Mix(c, Hex(0x8c9a5c), moss * 0.35f);

    // Weathered plates: the rock breaks into broad, rounded blocks whose joints are mostly
    // closed. Open cracks are few, soft and thin, and the blocks' tones differ only a
    // little: a picture without strong lines or cells reads the same whichever way a wall
    // face projects it, so where two projections meet no line of changed pattern shows.
    float wx = noise::Fbm2(u * 4, v * 4, 4, 3, 0.5f, seed + 10) * 0.35f;
    float wy = noise::Fbm2(u * 4 + 5.2f, v * 4, 4, 3, 0.5f, seed + 11) * 0.35f;
    noise::Cell big = noise::Cellular2(u * 8 + wx, v * 8 + wy, 8, seed + 12);
    noise::Cell small = noise::Cellular2(u * 20 + wx * 2, v * 20 + wy * 2, 20, seed + 13);
    float tone = 0.93f + 0.09f * noise::Unit(big.id, 1) + 0.04f * noise::Unit(small.id, 2);
    float open = SmoothStep(0.2f, 0.6f, noise::Fbm2(u * 3 + 2.9f, v * 3, 3, 3, 0.5f, seed + 14));
    float joint = (1.0f - SmoothStep(0.0f, 0.03f, big.second - big.nearest)) * open;
    float minorJoint = (1.0f - SmoothStep(0.0f, 0.025f, small.second - small.nearest)) * 0.25f * open;
    float grain = noise::Fbm2(u * 72, v * 72, 72, 3, 0.55f, seed + 8);
    float mottle = noise::Fbm2(u * 16 + wx, v * 16 + wy, 16, 4, 0.55f, seed + 15);
    // Blocks round off only a little toward their joints, so the surface's own shading
    // comes from the lit relief of the walls, not from a pattern in the picture.
    float crown = SmoothStep(0.0f, 0.3f, big.second - big.nearest);
    float bulge = 0.9f + 0.1f * crown;
    float shade = 1.18f * (0.72f + 0.36f * cavity) * (0.88f + 0.2f * broad) * bulge * tone *
                  (1.0f - joint * 0.45f) * (1.0f - minorJoint * 0.4f) * (0.9f + grain * 0.22f) *
                  (0.94f + mottle * 0.12f);
    // Bright calcite flecks on the raised parts.
    float fleck = SmoothStep(0.8f, 0.95f, noise::Fbm2(u * 40, v * 40, 40, 2, 0.5f, seed + 9)) * cavity;
    return Mix(c * shade, Hex(0xf4efe4), fleck * 0.4f);
}

Image RockWall() {
    constexpr int size = 1024;
    Image image(size, size);
    RockRelief relief(size, 801);
    image.Fill([&](int x, int y) {
        return Rock(U(x, size), U(y, size), relief.Relief(x, y), relief.Relief(x, y, 9), 801);
    });
    return image;
}

Image GlowingVeins() {
    constexpr int size = 512;
    Image image(size, size);
    RockRelief relief(size, 811);
    image.Fill([&](int x, int y) {
        float u = U(x, size), v = U(y, size);
        Rgb c = Rock(u, v, relief.Relief(x, y), relief.Relief(x, y, 9), 811) * 0.6f;
        float warp = noise::Fbm2(u * 2, v * 2, 2, 3, 0.5f, 812);
        float vein = noise::Ridged2(u * 3 + warp * 0.5f, v * 3, 3, 4, 0.5f, 813);
        float core = SmoothStep(0.84f, 0.96f, vein);
        float halo = SmoothStep(0.55f, 0.95f, vein);
        c += Hex(0x20b0c0) * (halo * 0.8f);
        c = Mix(c, Hex(0xc8fff6), core);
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
        Rgb base = Mix(Hex(0x7a58d0), Hex(0x40c8d8), hue);
        float dx = u * 6 - cell.pointX, dy = v * 6 - cell.pointY;
        float facet = 0.5f + 0.5f * (dx * std::cos(tilt * 6.28f) + dy * std::sin(tilt * 6.28f)) * 1.6f;
        Rgb c = base * (0.75f + facet * 0.6f);
        float edge = SmoothStep(0.05f, 0.0f, cell.second - cell.nearest);
        c = Mix(c, Hex(0xeef8ff), edge * 0.85f);
        float sparkle = std::pow(noise::Unit(uint32_t(x), uint32_t(y), 822), 60.0f);
        return c + Grey(sparkle * 0.8f) + Hex(0x8060e0) * (0.15f * tilt);
    });
    return image;
}

Image WetStone() {
    constexpr int size = 512;
    Image image(size, size);
    RockRelief relief(size, 831);
    image.Fill([&](int x, int y) {
        float u = U(x, size), v = U(y, size);
        // Flowstone: calcite in rings down the dripstones, wet films, bright glints; only a
        // little paler than the walls, so the stones grow out of the rock around them.
        Rgb c = Mix(Rock(u, v, relief.Relief(x, y), relief.Relief(x, y, 9), 831), Hex(0xd8cfbb), 0.2f);
        float rings = std::sin((v * 12 + noise::Fbm2(u * 4, v * 4, 4, 3, 0.5f, 835) * 0.8f) * 6.2831853f);
        c *= 0.9f + 0.1f * rings;
        float film = SmoothStep(0.0f, 0.3f, noise::Fbm2(u * 3, v * 3, 3, 5, 0.55f, 832));
        float ripple = noise::Fbm2(u * 24, v * 24, 24, 3, 0.5f, 833);
        c = Mix(c, Hex(0x8a9aa0), film * 0.35f);
        c += Hex(0xbfe6f0) * (film * std::pow(Clamp01(ripple * 1.4f), 3.0f) * 0.35f);
        float drops = std::pow(noise::Unit(uint32_t(x / 2), uint32_t(y / 2), 834), 200.0f);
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
