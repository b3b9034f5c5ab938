// Scene 1's sky (tornskyft, tornskybk, tornskylf, tornskyrt: the faces behind, ahead,
// left and right of sky box set 0; above and below stay empty): a dusk sky with a layer of
// clouds over a hazy horizon at mid height and a high afternoon sun, high as the scene's
// light stands over the island, so the lit faces of the hills agree with it. The sky is one function of the
// view direction, sampled for each face through the sky box's own face mapping, so the
// four sides join without a seam.
#include "CubeFaces.h"
#include "tools/common/Noise.h"
#include "Pictures.h"

#include <cmath>

namespace {

constexpr int kSize = 1024;
const Vec3f kSun = Normalize(Vec3f{0.64f, 0.60f, -0.48f});

Rgb SkyGradient(float elevation) {
    // Below the horizon the colours are those the water mirrors: it is laid over them.
    static const Ramp ramp = MakeRamp({{-0.80f, Hex(0x1e3448)},
                                       {-0.20f, Hex(0x3a5a78)},
                                       {-0.03f, Hex(0x9aa6b8)},
                                       {0.00f, Hex(0xf4d0a8)},
                                       {0.05f, Hex(0xe0b8a0)},
                                       {0.16f, Hex(0x8c9cc8)},
                                       {0.40f, Hex(0x4c6cb0)},
                                       {0.80f, Hex(0x2a4488)}});
    return ramp(elevation);
}

float CloudDensity(float px, float pz, int octaves) {
    float warp = noise::Fbm2(px * 0.35f + 3.1f, pz * 0.35f, 0, 3, 0.5f, 211);
    float n = noise::Fbm2(px * 0.55f + warp * 0.6f, pz * 0.9f - warp * 0.4f, 0, octaves, 0.52f, 212);
    return SmoothStep(-0.05f, 0.55f, n);
}

Rgb Sky(Vec3f point) {
    Vec3f d = Normalize(point);
    float elevation = std::asin(d.y);
    Rgb c = SkyGradient(elevation);

    // Sun: a small hot disc, a halo and a broad warm glow along the horizon.
    float toSun = std::max(0.0f, Dot(d, kSun));
    float angle = std::acos(std::min(1.0f, toSun));
    c += Hex(0xfff1d8) * SmoothStep(0.022f, 0.016f, angle);
    c += Hex(0xffc890) * (std::exp(-angle * angle / 0.004f) * 0.8f);
    c += Hex(0xff9a5c) * (std::exp(-angle * angle / 0.08f) * 0.35f);
    float horizonBand = std::exp(-elevation * elevation / 0.006f);
    c += Hex(0xff8a50) * (horizonBand * std::pow(toSun, 4.0f) * 0.35f);

    // Clouds on a plane above the viewer, thinning into the haze toward the horizon.
    if (d.y > 0.015f) {
        float px = d.x / d.y, pz = d.z / d.y;
        float distance = 1.0f / d.y;
        int octaves = distance > 12 ? 3 : distance > 5 ? 4 : 6;
        float density = CloudDensity(px, pz, octaves);
        float ahead = CloudDensity(px + kSun.x * 0.08f, pz + kSun.z * 0.08f, octaves);
        float lit = Clamp01(0.5f + (density - ahead) * 4.0f);
        float sunSide = std::pow(
            std::max(0.0f, Dot(Normalize(Vec3f{d.x, 0, d.z}), Normalize(Vec3f{kSun.x, 0, kSun.z}))), 3.0f);
        Rgb shadow = Mix(Hex(0x3c3f66), Hex(0x6a5a78), sunSide);
        Rgb bright = Mix(Hex(0xd0a0a8), Hex(0xffc28a), sunSide);
        Rgb cloud = Mix(shadow, bright, lit * (0.55f + 0.45f * sunSide));
        float fade = SmoothStep(0.015f, 0.12f, d.y) * (1.0f - SmoothStep(20.0f, 40.0f, distance));
        c = Mix(c, cloud, density * 0.92f * fade);
        // Silver lining where the sun shines through thin cloud edges.
        c += Hex(0xffd0a0) * (density * (1 - density) * 2.0f * std::exp(-angle * angle / 0.05f) * fade);
    }

    // Haze: everything converges on a soft bright band at the horizon.
    float haze = std::exp(-std::fabs(elevation) / 0.035f);
    c = Mix(c, Mix(Hex(0xe8b498), Hex(0xffc898), std::pow(toSun, 6.0f)), haze * 0.55f);
    return c;
}

} // namespace

void AddSkyFaces(PictureSet& set) {
    JpegOptions jpeg{92, false, true};
    set.push_back({"tornskyft.jpg", RenderCubeFace(kSkyBehind, kSize, Sky), 1.0f, jpeg});
    set.push_back({"tornskybk.jpg", RenderCubeFace(kSkyAhead, kSize, Sky), 1.0f, jpeg});
    set.push_back({"tornskylf.jpg", RenderCubeFace(kSkyLeft, kSize, Sky), 1.0f, jpeg});
    set.push_back({"tornskyrt.jpg", RenderCubeFace(kSkyRight, kSize, Sky), 1.0f, jpeg});
}
