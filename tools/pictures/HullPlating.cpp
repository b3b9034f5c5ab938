// The space structure's surfaces (discobasis_0 to discobasis_4), tiled many times over
// the structure (its texture coordinates reach 72): 0 greebled machinery panels, 1 hull
// with rows of lit windows, 2 the large hull plates that cover most of it, 3 girders,
// 4 ribbed service plating. Cool blue-grey metal with warm and cyan lights. Every
// pattern divides the picture a whole number of times and every noise is periodic, so
// all five tile seamlessly.
#include "tools/common/Noise.h"
#include "Pictures.h"

#include <cmath>

namespace {

constexpr int kSize = 512;

// Tile coordinate of a texel. The patterns are shifted against the picture's edges, so
// the wrap falls inside panels, like any other texel boundary, not on a panel seam.
float Coord(int x) {
    return std::fmod((float(x) + 0.5f) / float(kSize) + 0.0273f, 1.0f);
}

// Periodic metal grain.
float Grain(float u, float v, uint32_t seed) {
    return noise::Fbm2(u * 48, v * 6, 6, 3, 0.5f, seed) * 0.5f +
           noise::Fbm2(u * 8, v * 8, 8, 4, 0.5f, seed + 1) * 0.5f;
}

// Distance-to-edge shading of a rectangular plate: a bevel that is lit on its top-left.
float Bevel(float fx, float fy, float width) {
    float left = SmoothStep(0.0f, width, fx), top = SmoothStep(0.0f, width, fy);
    float right = SmoothStep(0.0f, width, 1 - fx), bottom = SmoothStep(0.0f, width, 1 - fy);
    return 1.0f + 0.35f * ((1 - left) + (1 - top)) - 0.45f * ((1 - right) + (1 - bottom));
}

Image Plates() {
    Image image(kSize, kSize);
    image.Fill([](int x, int y) {
        float u = Coord(x), v = Coord(y);
        // Rows of plates, every other row shifted by half a plate like brickwork.
        int row = int(v * 4);
        float fu = u * 2 + (row % 2 ? 0.5f : 0.0f);
        int col = int(std::floor(fu));
        float fx = fu - float(col), fy = v * 4 - float(row);
        uint32_t id = noise::Hash(uint32_t((col % 2 + 2) % 2), uint32_t(row), 1001);
        float tone = noise::Unit(id);
        Rgb metal = Mix(Hex(0x5a6270), Hex(0x8a94a4), tone * 0.6f + 0.2f);
        metal *= 0.85f + 0.3f * Grain(u, v, 1002);
        Rgb c = metal * Bevel(fx, fy, 0.03f);
        // Seams and rivets along the plate edges.
        float seam = std::min(std::min(fx, 1 - fx) * 0.5f, std::min(fy, 1 - fy));
        c *= 0.35f + 0.65f * SmoothStep(0.0f, 0.008f, seam);
        float rx = std::fmod(fx * 16, 1.0f) - 0.5f, ry = std::min(fy, 1 - fy) * 128 - 6;
        float rivet = SmoothStep(0.35f, 0.2f, std::sqrt(rx * rx * 1.0f + ry * ry * 0.02f));
        c = Mix(c, Hex(0xb0b8c4), rivet * 0.6f);
        // Soot and wear, darker toward the lower plate edges.
        float wear = noise::Fbm2(u * 6, v * 6, 6, 5, 0.55f, 1003) * 0.5f + 0.5f;
        return c * (0.8f + 0.2f * wear) * (1 - 0.2f * SmoothStep(0.6f, 1.0f, fy));
    });
    return image;
}

Image Machinery() {
    Image image(kSize, kSize);
    image.Fill([](int x, int y) {
        float u = Coord(x), v = Coord(y);
        // A grid of 8 x 8 cells, each split once more at random: panels of varied size.
        int cx = int(u * 8), cy = int(v * 8);
        float fx = u * 8 - float(cx), fy = v * 8 - float(cy);
        uint32_t id = noise::Hash(uint32_t(cx), uint32_t(cy), 1101);
        if (id & 1) {
            fx = fx < 0.5f ? fx * 2 : fx * 2 - 1;
            id = noise::Hash(id, fx < 0.5f ? 1u : 2u);
        }
        float kind = noise::Unit(id, 3);
        Rgb base = Mix(Hex(0x3e4450), Hex(0x6a7282), noise::Unit(id, 4));
        Rgb c = base * Bevel(fx, fy, 0.08f) * (0.85f + 0.3f * Grain(u, v, 1102));
        if (kind < 0.25f) {
            // Vents.
            float slot = std::fmod(fy * 6, 1.0f);
            c *= 0.4f + 0.6f * SmoothStep(0.25f, 0.45f, std::fabs(slot - 0.5f));
        } else if (kind < 0.4f) {
            // A small status light.
            float d = std::sqrt((fx - 0.8f) * (fx - 0.8f) + (fy - 0.2f) * (fy - 0.2f));
            Rgb lamp = noise::Unit(id, 5) < 0.5f ? Hex(0xffa040) : Hex(0x40e0ff);
            c = Mix(c, lamp * 1.3f, SmoothStep(0.09f, 0.05f, d));
            c += lamp * (std::exp(-d * d / 0.02f) * 0.25f);
        } else if (kind < 0.55f) {
            // Pipes.
            float p = std::fmod(fx * 3, 1.0f);
            float round = std::sqrt(std::max(0.0f, 1 - (p - 0.5f) * (p - 0.5f) * 4));
            c = Mix(c * 0.5f, Hex(0x8a90a0) * (0.4f + 0.8f * round), SmoothStep(0.0f, 0.1f, round));
        }
        float gap = std::min(std::min(fx, 1 - fx), std::min(fy, 1 - fy));
        return c * (0.3f + 0.7f * SmoothStep(0.0f, 0.03f, gap));
    });
    return image;
}

Image Windows() {
    Image image(kSize, kSize);
    image.Fill([](int x, int y) {
        float u = Coord(x), v = Coord(y);
        Rgb c = Mix(Hex(0x3a4250), Hex(0x5a6474), Grain(u, v, 1201) * 0.5f + 0.5f);
        // Four bands of windows, 16 windows each; some dark.
        int band = int(v * 4);
        float fy = v * 4 - float(band);
        int col = int(u * 16);
        float fx = u * 16 - float(col);
        bool lit = noise::Unit(uint32_t(col), uint32_t(band), 1202) < 0.7f;
        float inWindow =
            SmoothStep(0.02f, 0.0f, std::max(std::fabs(fx - 0.5f) - 0.28f, std::fabs(fy - 0.5f) - 0.12f));
        Rgb light = noise::Unit(uint32_t(col), uint32_t(band), 1203) < 0.8f ? Hex(0xffd89a) : Hex(0x9ae8ff);
        Rgb glass = lit ? light * (1.1f - 0.3f * std::fabs(fx - 0.5f)) : Hex(0x101828);
        c = Mix(c, glass, inWindow);
        // Light spilling onto the hull around lit windows.
        if (lit)
            c += light * (std::exp(-std::pow((fy - 0.5f) / 0.2f, 2.0f)) * 0.12f);
        // Trim lines above and below each window band.
        float trim = std::min(std::fabs(fy - 0.28f), std::fabs(fy - 0.72f));
        c *= 0.6f + 0.4f * SmoothStep(0.0f, 0.012f, trim);
        return c;
    });
    return image;
}

Image Girders() {
    Image image(kSize, kSize);
    image.Fill([](int x, int y) {
        float u = Coord(x), v = Coord(y);
        // Two truss bays per tile: chords along the top and bottom, diagonals between.
        // Rows shifted a little further, so the wrap falls inside a chord, not on its edge.
        float fx = std::fmod(u * 2, 1.0f), fy = std::fmod(v + 0.035f, 1.0f);
        Rgb back =
            Hex(0x0a0c12) + Hex(0x1a2030) * (noise::Fbm2(u * 4, v * 4, 4, 3, 0.5f, 1301) * 0.5f + 0.5f);
        float chord = std::min(std::fabs(fy - 0.08f), std::fabs(fy - 0.92f)) - 0.05f;
        float diagonal = std::min(std::fabs(fx - fy), std::fabs(fx - (1 - fy))) * 0.7071f - 0.03f;
        float post = std::fabs(fx - 0.0f) - 0.035f;
        post = std::min(post, std::fabs(fx - 1.0f) - 0.035f);
        float d = std::min(std::min(chord, diagonal), post);
        float beam = SmoothStep(0.006f, -0.004f, d);
        // Round the beams: lit in their middle, dark at their edges.
        float shade = Clamp01(-d / 0.03f);
        Rgb metal = Mix(Hex(0x4a5060), Hex(0x9aa2b2), std::sqrt(shade)) * (0.85f + 0.3f * Grain(u, v, 1302));
        Rgb c = Mix(back, metal, beam);
        // Warning stripes on the chords.
        float stripe = std::fmod((u * 64 + fy * 8), 2.0f) < 1.0f ? 1.0f : 0.0f;
        float onChord =
            SmoothStep(0.002f, -0.01f, chord) * SmoothStep(0.0f, 0.02f, std::fabs(fy - 0.5f) - 0.4f);
        return Mix(c, Mix(Hex(0x1a1a1a), Hex(0xd89a2a), stripe), onChord * 0.7f * beam);
    });
    return image;
}

Image Ribs() {
    Image image(kSize, kSize);
    image.Fill([](int x, int y) {
        float u = Coord(x), v = Coord(y);
        float f = std::fmod(u * 16, 1.0f);
        float rib = std::sin(f * 3.14159f);
        Rgb c = Mix(Hex(0x2a303a), Hex(0x7a8494), rib * rib) * (0.85f + 0.3f * Grain(v, u, 1401));
        // Cross bands with a cyan running light every half tile.
        float band = std::fmod(v * 2, 1.0f);
        float cross = SmoothStep(0.04f, 0.03f, std::fabs(band - 0.5f));
        c = Mix(c, Hex(0x20242c), cross);
        float lamp =
            SmoothStep(0.012f, 0.004f, std::fabs(band - 0.5f)) * SmoothStep(0.3f, 0.1f, std::fabs(f - 0.5f));
        c += Hex(0x50e8ff) * (lamp * 0.9f);
        return c;
    });
    return image;
}

} // namespace

void AddHullPlating(PictureSet& set) {
    // Full-resolution colour: halved chroma would differ across the wrap by a texel.
    JpegOptions jpeg{92, true, true};
    set.push_back({"discobasis_0.jpg", Machinery(), 1.0f, jpeg});
    set.push_back({"discobasis_1.jpg", Windows(), 1.0f, jpeg});
    set.push_back({"discobasis_2.jpg", Plates(), 1.0f, jpeg});
    set.push_back({"discobasis_3.jpg", Girders(), 1.0f, jpeg});
    set.push_back({"discobasis_4.jpg", Ribs(), 1.0f, jpeg});
}
