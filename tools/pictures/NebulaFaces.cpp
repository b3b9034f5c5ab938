// Scene 5's space (sky box set 1): deep space with stars and coloured gas. Four pictures
// serve six faces: nebular_bk (ahead), nebular_rt (right) and nebular_up (above) are
// sampled from one function of the view direction, so they join each other seamlessly
// around the corner they share; nebular_ft serves the other three faces (behind, left and
// below), which meet each other and the first three in a ring of six edges. Every picture
// therefore fades to the same plain deep-space colour along the edges of that ring, and
// keeps its stars away from all edges: the gas of the nebula gathers around the
// ahead-right-above corner and thins out into dark space toward the ring. A gas giant,
// its moon and a far ring station hang in that corner, clear of the ring.
#include "CubeFaces.h"
#include "tools/common/Noise.h"
#include "Pictures.h"
#include "SkyObjects.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSize = 1024;
const Rgb kSpace = Hex(0x070a18);

// Emission and dust of the nebula in direction d (unit length), added to kSpace.
Rgb Gas(Vec3f d, uint32_t seed, float strength) {
    float warp = noise::Fbm3(d.x * 1.2f, d.y * 1.2f, d.z * 1.2f, 3, 0.5f, seed);
    Vec3f p = d * 2.0f + Vec3f{warp, -warp, warp * 0.5f};
    float cloud = noise::Fbm3(p.x, p.y, p.z, 6, 0.56f, seed + 1) * 0.5f + 0.5f;
    float hot = noise::Fbm3(p.x * 1.7f + 9, p.y * 1.7f, p.z * 1.7f, 5, 0.55f, seed + 2) * 0.5f + 0.5f;
    float dust = noise::Fbm3(p.x * 3 + 2, p.y * 3, p.z * 3, 5, 0.6f, seed + 3) * 0.5f + 0.5f;
    float hue = noise::Fbm3(d.x * 0.9f + 5, d.y * 0.9f, d.z * 0.9f, 3, 0.5f, seed + 4) * 0.5f + 0.5f;

    Rgb outer = Mix(Hex(0x2c54b8), Hex(0xa02c9c), SmoothStep(0.35f, 0.65f, hue));
    Rgb inner = Mix(Hex(0xe0508a), Hex(0x40c8d0), SmoothStep(0.4f, 0.7f, hue));
    float body = std::pow(SmoothStep(0.16f, 0.72f, cloud), 1.1f);
    float core = std::pow(SmoothStep(0.55f, 0.9f, hot), 2.0f) * body;
    Rgb c = outer * (body * 1.15f) + inner * (core * 1.5f) + Hex(0xffd8b0) * (std::pow(core, 3.0f) * 0.8f);
    // Dark dust lanes, their edges lit by the hot gas behind them.
    float lane = SmoothStep(0.5f, 0.75f, dust);
    float laneEdge = SmoothStep(0.38f, 0.5f, dust) * (1.0f - SmoothStep(0.5f, 0.62f, dust));
    c *= 1.0f - 0.7f * lane * body;
    c += Mix(outer, Hex(0xffc8a0), 0.35f) * (laneEdge * body * 0.45f);
    return c * strength;
}

// Stars in face texel space, never closer than `keepOut` texels to an edge (a bright
// star's glow stays further inside), so no star is cut by a face edge.
void AddStars(Image& image, uint32_t seed, int count) {
    const int size = image.Width();
    for (int i = 0; i < count; ++i) {
        // Many faint stars, few bright ones.
        float magnitude = std::pow(noise::Unit(uint32_t(i), 1, seed), 9.0f);
        float radius = 0.5f + 1.3f * magnitude;
        float glowRadius = magnitude > 0.3f ? 4.0f + 8.0f * magnitude : 0.0f;
        float keepOut = 4.0f + glowRadius * 2.5f;
        float x = keepOut + noise::Unit(uint32_t(i), 2, seed) * (float(size) - 2 * keepOut);
        float y = keepOut + noise::Unit(uint32_t(i), 3, seed) * (float(size) - 2 * keepOut);
        float tone = noise::Unit(uint32_t(i), 4, seed);
        Rgb colour = tone < 0.3f ? Hex(0xa8c0ff) : tone < 0.8f ? Hex(0xfff4ec) : Hex(0xffc890);
        float brightness =
            0.06f + 0.5f * std::pow(noise::Unit(uint32_t(i), 5, seed), 3.0f) + magnitude * 1.6f;
        int reach = int(std::ceil(std::max(radius * 3, glowRadius * 2.5f)));
        for (int py = int(y) - reach; py <= int(y) + reach; ++py) {
            for (int px = int(x) - reach; px <= int(x) + reach; ++px) {
                if (px < 0 || py < 0 || px >= size || py >= size)
                    continue;
                float dx = float(px) + 0.5f - x, dy = float(py) + 0.5f - y;
                float r2 = dx * dx + dy * dy;
                float w = std::exp(-r2 / (radius * radius)) * brightness;
                if (glowRadius > 0)
                    w += std::exp(-r2 / (glowRadius * glowRadius)) * 0.18f * magnitude;
                image.At(px, py) += colour * w;
            }
        }
    }
}

// Weight of the main nebula on the faces ahead, right and above: 1 around their shared
// corner, 0 on the ring of edges they share with the faces of nebular_ft.
float MainWeight(Vec3f p) {
    float m = std::min(std::min(p.x, p.y), -p.z);
    return SmoothStep(0.0f, 0.9f, 1.0f + m);
}

// The gas is smooth at the scale of a texel, so it is computed at half resolution and
// interpolated; stars are drawn at full resolution afterwards.
Image Upsampled(const Image& half) {
    Image full(kSize, kSize);
    full.Fill(
        [&](int x, int y) { return half.SampleClamped((float(x) + 0.5f) * 0.5f, (float(y) + 0.5f) * 0.5f); });
    return full;
}

// The far objects lie in front of the gas and the stars: they are drawn at full
// resolution over both, hiding what is behind them.
Image MainFace(int face, uint32_t starSeed) {
    const Image gas = Upsampled(RenderCubeFace(face, kSize / 2, [](Vec3f p) {
        float weight = MainWeight(p);
        return weight > 0 ? kSpace + Gas(Normalize(p), 901, 1.35f * weight) : kSpace;
    }));
    Image stars(kSize, kSize);
    AddStars(stars, starSeed, 4000);
    Image image(kSize, kSize);
    image.Fill([&](int x, int y) {
        Vec3f p = CubeFacePoint(face, (float(x) + 0.5f) / kSize, 1 - (float(y) + 0.5f) / kSize);
        float texelAngle = 2.0f / kSize / Dot(p, p);
        SkyObjectShade objects = FarObjects(Normalize(p), texelAngle);
        return (gas.At(x, y) + stars.At(x, y)) * (1 - objects.cover) + objects.colour;
    });
    return image;
}

Image SharedFace() {
    // Wisps of its own, fading out toward all four edges; they give the views behind and
    // below the structure some colour without making the three copies obvious.
    Image half(kSize / 2, kSize / 2);
    half.Fill([](int x, int y) {
        float s = (float(x) + 0.5f) / (kSize / 2), t = 1 - (float(y) + 0.5f) / (kSize / 2);
        float edge = std::min(std::min(s, 1 - s), std::min(t, 1 - t));
        Vec3f d = Normalize(CubeFacePoint(kSkyBehind, s, t));
        return kSpace + Gas(d, 951, 1.0f * SmoothStep(0.02f, 0.3f, edge));
    });
    const Image gas = Upsampled(half);
    Image image(kSize, kSize);
    AddStars(image, 961, 4000);
    image.Fill([&](int x, int y) {
        SkyObjectShade galaxy = FarGalaxy((float(x) + 0.5f) / kSize, (float(y) + 0.5f) / kSize);
        return gas.At(x, y) + image.At(x, y) + galaxy.colour;
    });
    return image;
}

} // namespace

void AddNebulaFaces(PictureSet& set) {
    JpegOptions jpeg{93, false, true};
    set.push_back({"nebular_ft.jpg", SharedFace(), 1.0f, jpeg});
    set.push_back({"nebular_bk.jpg", MainFace(kSkyAhead, 971), 1.0f, jpeg});
    set.push_back({"nebular_rt.jpg", MainFace(kSkyRight, 972), 1.0f, jpeg});
    set.push_back({"nebular_up.jpg", MainFace(kSkyAbove, 973), 1.0f, jpeg});
}
