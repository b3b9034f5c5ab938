// Sphere environment maps: envi1.jpg for the chrome metaballs (sky above, a warm horizon,
// a tiled floor and a strong highlight) and discobasis_5.jpg for the mirror parts of the
// space structure (deep space with coloured light). A texel at (s, t) shows the
// reflection seen on a mirror ball at that point, as sphere-map texture generation looks
// it up: the centre reflects what is behind the viewer, the rim what is behind the ball,
// the top (t = 1, the picture's top row) the sky.
#include "tools/common/Noise.h"
#include "Pictures.h"
#include "tools/common/Vector3.h"

#include <cmath>
#include <functional>

namespace {

constexpr int kSize = 512;

// The reflected direction (eye space: x right, y up, z toward the viewer) for a texel;
// texels outside the ball take the rim's direction, so filtering at the rim stays clean.
Vec3f Reflection(int x, int y) {
    float nx = (float(x) + 0.5f) / kSize * 2 - 1;
    float ny = 1 - (float(y) + 0.5f) / kSize * 2;
    float r2 = nx * nx + ny * ny;
    if (r2 > 0.998f) {
        float k = std::sqrt(0.998f / r2);
        nx *= k;
        ny *= k;
        r2 = 0.998f;
    }
    float nz = std::sqrt(1 - r2);
    return {2 * nz * nx, 2 * nz * ny, 2 * nz * nz - 1};
}

// Near the map's rim the directions behind the object crowd into a thin ring, which a
// sphere-mapped surface stretches across its silhouette: detail there smears into streaks.
// So the view behind fades into a gradient that varies only with height (the sky above,
// the ground below), smooth at any stretch.
Image SphereMap(const std::function<Rgb(Vec3f)>& environment) {
    Image map(kSize, kSize);
    map.Fill([&](int x, int y) {
        Vec3f r = Reflection(x, y);
        float behind = SmoothStep(-0.15f, -0.75f, r.z);
        if (behind <= 0.0f)
            return environment(r);
        Rgb plain = environment(Normalize(Vec3f{0.0f, r.y, -0.6f}));
        return Mix(environment(r), plain, behind);
    });
    return map;
}

Rgb Studio(Vec3f d) {
    // Sky above, bright warm horizon, dark ground; a softbox-like sun up and to the left.
    float e = d.y;
    Rgb sky = Mix(Hex(0x8fb8e8), Hex(0x2a5aa8), SmoothStep(0.0f, 0.8f, e));
    float clouds = noise::Fbm3(d.x * 3, d.y * 3, d.z * 3, 4, 0.5f, 701) * 0.5f + 0.5f;
    sky = Mix(sky, Hex(0xdde8f4), SmoothStep(0.55f, 0.8f, clouds) * 0.5f * SmoothStep(0.02f, 0.3f, e));
    Rgb horizon = Hex(0xffb070);
    // The ground is a polished floor of large tiles, so the lower half of a blob still
    // reads against the black background: warm and cool squares that blur into the haze
    // toward the horizon.
    Rgb ground = Hex(0x4a3c36);
    if (e < -0.02f) {
        float fx = d.x / -e * 1.3f, fz = d.z / -e * 1.3f;
        bool light = (int(std::floor(fx)) + int(std::floor(fz))) & 1;
        float grout = std::min(std::fabs(fx - std::round(fx)), std::fabs(fz - std::round(fz)));
        Rgb tile = light ? Hex(0x6e5e54) : Hex(0x3c3846);
        tile = Mix(Hex(0x262022), tile, SmoothStep(0.0f, 0.03f, grout));
        ground = Mix(ground, tile, SmoothStep(0.08f, 0.6f, -e));
    }
    Rgb c = e > 0 ? Mix(horizon, sky, SmoothStep(0.0f, 0.25f, e))
                  : Mix(horizon * 0.8f, ground, SmoothStep(0.0f, 0.15f, -e));
    Vec3f sun = Normalize(Vec3f{-0.45f, 0.55f, 0.70f});
    float a = std::acos(std::min(1.0f, std::max(-1.0f, Dot(d, sun))));
    c += Grey(1.2f) * SmoothStep(0.16f, 0.10f, a) + Hex(0xfff0d8) * (std::exp(-a * a / 0.05f) * 0.6f);
    // A second, cooler rim light from behind the ball.
    Vec3f rim = Normalize(Vec3f{0.7f, 0.2f, -0.68f});
    float b = std::acos(std::min(1.0f, std::max(-1.0f, Dot(d, rim))));
    c += Hex(0x80c0ff) * (std::exp(-b * b / 0.03f) * 0.7f);
    return c;
}

Rgb Space(Vec3f d) {
    float gas = noise::Fbm3(d.x * 2.2f, d.y * 2.2f, d.z * 2.2f, 5, 0.55f, 702) * 0.5f + 0.5f;
    float hue = noise::Fbm3(d.x * 1.2f + 4, d.y * 1.2f, d.z * 1.2f, 3, 0.5f, 703) * 0.5f + 0.5f;
    Rgb tint = Mix(Hex(0x2a6a9a), Hex(0x8a3a9a), SmoothStep(0.3f, 0.7f, hue));
    // Bright enough that the ball's lower half, which the scene's light leaves in its
    // ambient share, still reads as mirrored gas and not as a dark disc.
    Rgb c = Mix(Hex(0x3a4468), Hex(0x8496c8), SmoothStep(-0.7f, 0.6f, d.y));
    c += tint * (std::pow(gas, 2.0f) * 1.1f);
    // Two lights: a white star high up and a warm one low on the side, and a band of
    // light along the structure's "horizon" for the chrome to catch.
    Vec3f star = Normalize(Vec3f{-0.35f, 0.75f, 0.55f});
    float a = std::acos(std::min(1.0f, std::max(-1.0f, Dot(d, star))));
    c += Grey(1.3f) * SmoothStep(0.09f, 0.05f, a) + Hex(0xc8d8ff) * (std::exp(-a * a / 0.04f) * 0.5f);
    Vec3f warm = Normalize(Vec3f{0.8f, -0.1f, 0.3f});
    float b = std::acos(std::min(1.0f, std::max(-1.0f, Dot(d, warm))));
    c += Hex(0xffa050) * (std::exp(-b * b / 0.06f) * 0.7f);
    c += Hex(0x5a6ea0) * (std::exp(-d.y * d.y / 0.01f) * 0.7f);
    // The structure's own lamps all round, so the ball's facets flash as it turns past
    // them instead of mirroring a dark sky.
    for (uint32_t k = 0; k < 48; ++k) {
        Vec3f lamp = Normalize(Vec3f{noise::Unit(k, 1, 705) * 2 - 1, noise::Unit(k, 2, 705) * 2 - 1,
                                     noise::Unit(k, 3, 705) * 2 - 1});
        float near = 1.0f - Dot(d, lamp);
        if (near < 0.02f)
            c += (k % 3 == 0 ? Hex(0xffc080) : Hex(0xc0e0ff)) * (std::exp(-near / 0.004f) * 1.1f);
    }
    return c;
}

} // namespace

void AddSphereMaps(PictureSet& set) {
    set.push_back({"envi1.jpg", SphereMap(Studio), 1.0f, JpegOptions{92, false, true}});
    set.push_back({"discobasis_5.jpg", SphereMap(Space), 1.0f, JpegOptions{92, false, true}});
}
