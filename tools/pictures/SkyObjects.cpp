#include "SkyObjects.h"

#include "tools/common/Noise.h"

#include <algorithm>
#include <cmath>

namespace {

// The sun of these objects: to the right, above and behind the viewer's start,
// so the giant ahead shows most of its lit face, the moon a half and the station a lit side.
const Vec3f kSun = Normalize(Vec3f{0.55f, 0.6f, 0.6f});

// A frame on the sky around `centre`: x and y span the sky plane, in units of `radius`
// (an angle); inFront is false for directions more than a quarter turn away.
struct SkySpot {
    float x = 0, y = 0;
    bool inFront = false;
};

struct SkyFrame {
    Vec3f centre, right, up;
    float radius;

    SkyFrame(Vec3f c, float r) : centre(Normalize(c)), radius(r) {
        right = Normalize(Cross(centre, Vec3f{0, 1, 0}));
        up = Cross(right, centre);
    }
    SkySpot Spot(Vec3f d) const {
        const float scale = 1.0f / std::sin(radius);
        return {Dot(d, right) * scale, Dot(d, up) * scale, Dot(d, centre) > 0};
    }
    // Outward normal of a sphere filling the frame's disc at (x, y), r < 1.
    Vec3f SphereNormal(float x, float y) const {
        float z = std::sqrt(std::max(0.0f, 1 - x * x - y * y));
        return Normalize(right * x + up * y - centre * z);
    }
};

// Coverage of a disc edge at distance r (in frame units) with an edge one texel wide.
float DiscCover(float r, float edge) {
    return 1.0f - SmoothStep(1.0f - edge, 1.0f + edge, r);
}

// The gas giant ahead: pale, cool cloud belts under a thin blue atmosphere (no warm
// orange, which is the credits' colour), its night side a
// black disc that hides the stars behind it.
SkyObjectShade Giant(Vec3f d, float texelAngle) {
    static const SkyFrame frame({-0.1f, 0.15f, -1.0f}, 0.26f);
    const SkySpot spot = frame.Spot(d);
    const float r = std::sqrt(spot.x * spot.x + spot.y * spot.y);
    if (!spot.inFront || r > 1.12f)
        return {};
    const float edge = texelAngle / frame.radius;
    SkyObjectShade shade;
    shade.cover = DiscCover(r, edge);

    // The atmosphere: a rim of scattered light, strongest toward the sun.
    Vec3f rimNormal = Normalize(frame.right * spot.x + frame.up * spot.y);
    float rimLight = SmoothStep(-0.25f, 0.6f, Dot(rimNormal, kSun));
    float rim =
        std::exp(-std::pow((r - 1.0f) / 0.025f, 2.0f)) + 0.35f * std::exp(-(r - 1.0f) / 0.05f) * (r > 1);
    shade.colour = Hex(0x78c0ff) * (rim * rimLight * 1.1f);
    if (r >= 1.0f + edge)
        return shade;

    const float x = std::clamp(spot.x, -1.0f, 1.0f), y = std::clamp(spot.y, -1.0f, 1.0f);
    Vec3f n = frame.SphereNormal(x * std::min(1.0f, 0.999f / std::max(r, 1e-4f)),
                                 y * std::min(1.0f, 0.999f / std::max(r, 1e-4f)));
    // Belts follow the planet's tilted spin axis, warped by storms.
    Vec3f axis = Normalize(frame.up * 0.95f + frame.right * 0.3f - frame.centre * 0.2f);
    float latitude = Dot(n, axis);
    float storm = noise::Fbm3(n.x * 3, n.y * 3, n.z * 3, 5, 0.55f, 1101);
    float belts = std::sin((latitude * 7.5f + storm * 0.45f) * 3.14159265f) * 0.5f + 0.5f;
    float fine = noise::Fbm3(n.x * 12 + latitude * 20, n.y * 3, n.z * 12, 4, 0.5f, 1102) * 0.5f + 0.5f;
    Rgb surface = Mix(Hex(0x8e8a80), Hex(0xe2dccc), belts);
    surface = Mix(surface, Hex(0x6a6058), SmoothStep(0.55f, 0.85f, fine) * 0.5f);
    surface = Mix(surface, Hex(0x9ab4c4), SmoothStep(0.75f, 0.95f, std::fabs(latitude)) * 0.6f);
    float light = SmoothStep(-0.08f, 0.45f, Dot(n, kSun));
    float limb = 0.55f + 0.45f * std::sqrt(std::max(0.0f, 1 - r * r));
    Rgb body = surface * (light * limb * 1.25f) + Hex(0x0a0e1c) * 0.5f;
    shade.colour = Mix(shade.colour, body + shade.colour * 0.6f, shade.cover);
    return shade;
}

// A grey moon low on the right, cratered and lit from the same side.
SkyObjectShade Moon(Vec3f d, float texelAngle) {
    static const SkyFrame frame({0.75f, -0.35f, -0.55f}, 0.13f);
    const SkySpot spot = frame.Spot(d);
    const float r = std::sqrt(spot.x * spot.x + spot.y * spot.y);
    const float edge = texelAngle / frame.radius;
    if (!spot.inFront || r > 1.0f + edge)
        return {};
    Vec3f n = frame.SphereNormal(spot.x * std::min(1.0f, 0.999f / std::max(r, 1e-4f)),
                                 spot.y * std::min(1.0f, 0.999f / std::max(r, 1e-4f)));
    // Craters: soft pits on two scales, seen over the sphere's own surface.
    float pits = 1.0f;
    for (int scale = 0; scale < 2; ++scale) {
        float k = scale == 0 ? 3.0f : 7.0f;
        noise::Cell crater = noise::Cellular2(n.x * k + 8, n.y * k + n.z * k * 0.5f + 8, 64, 1111 + scale);
        pits *= 0.6f + 0.4f * SmoothStep(0.08f, 0.35f, crater.nearest);
    }
    float maria = noise::Fbm3(n.x * 2, n.y * 2, n.z * 2, 4, 0.5f, 1112) * 0.5f + 0.5f;
    Rgb surface = Mix(Hex(0x7a7c82), Hex(0xc4c2bc), maria) * pits;
    float light = SmoothStep(-0.05f, 0.3f, Dot(n, kSun));
    return {surface * (light * 1.2f) + Hex(0x06080e), DiscCover(r, edge)};
}

// A far ring station below left of the giant: a wheel seen at a slant, its hub and spokes dark against the
// gas, its sunward side and rows of windows lit.
SkyObjectShade Station(Vec3f d, float texelAngle) {
    static const SkyFrame frame({-0.45f, -0.3f, -1.0f}, 0.13f);
    const SkySpot spot = frame.Spot(d);
    if (!spot.inFront || std::fabs(spot.x) > 1.3f || std::fabs(spot.y) > 1.3f)
        return {};
    const float tilt = 0.45f, squash = 0.36f;
    const float xr = spot.x * std::cos(tilt) + spot.y * std::sin(tilt);
    const float yr = -spot.x * std::sin(tilt) + spot.y * std::cos(tilt);
    const float e = std::sqrt(xr * xr + (yr / squash) * (yr / squash));
    const float phi = std::atan2(yr / squash, xr);
    const float px = texelAngle / frame.radius; // one texel in frame units

    // Each part's distance (frame units) inside its outline; positive = covered.
    const float ringHalf = 0.075f;
    float ring = (ringHalf - std::fabs(e - 1.0f)) * squash * 1.6f;
    float hub = 0.16f - std::sqrt(xr * xr + (yr / 0.8f) * (yr / 0.8f));
    float spine = std::min(0.035f - std::fabs(xr), 0.55f - std::fabs(yr));
    float spokes = -1;
    for (int k = 0; k < 4; ++k) {
        float a = phi - float(k) * 1.5707963f;
        spokes = std::max(
            spokes, std::min(0.02f - std::fabs(std::sin(a)) * e * squash, std::cos(a) > 0 ? 1 - e : -1.0f));
    }
    float inside = std::max({ring, hub, spine, spokes});
    float cover = SmoothStep(-px, px, inside);
    if (cover <= 0)
        return {};

    // Sunlight falls from the right of the wheel; the side toward it catches a bright rim.
    float sunSide = SmoothStep(-1.0f, 1.0f, xr);
    Rgb metal = Mix(Hex(0x161a24), Hex(0x8a94a8), sunSide * sunSide);
    if (ring > 0 || ring > std::max({hub, spine, spokes})) {
        float outer = SmoothStep(0.5f, 1.0f, (e - 1.0f) / ringHalf);
        metal += Hex(0xdce6ff) * (outer * sunSide * 0.9f);
        // Windows in a row along the middle of the ring, some of them dark.
        int segment = int(std::floor((phi + 3.14159265f) / 6.2831853f * 72.0f));
        float along = (phi + 3.14159265f) / 6.2831853f * 72.0f - float(segment);
        bool lit = noise::Unit(uint32_t(segment), 1, 1121) > 0.3f;
        float window = SmoothStep(0.3f, 0.05f, std::fabs(along - 0.5f)) *
                       SmoothStep(0.35f, 0.1f, std::fabs(e - 1.0f) / ringHalf);
        if (lit)
            metal += Hex(0xfff2dc) * (window * 1.4f);
    } else if (hub > 0) {
        metal += Hex(0xfff2e4) * (SmoothStep(0.06f, 0.0f, std::fabs(yr)) * 0.8f);
    }
    return {metal * cover, cover};
}

} // namespace

SkyObjectShade FarObjects(Vec3f d, float texelAngle) {
    SkyObjectShade result;
    for (SkyObjectShade part : {Giant(d, texelAngle), Moon(d, texelAngle), Station(d, texelAngle)}) {
        result.colour = result.colour * (1 - part.cover) + part.colour;
        result.cover = result.cover + part.cover * (1 - result.cover);
    }
    return result;
}

SkyObjectShade FarGalaxy(float x, float y) {
    // A spiral seen at a slant: a warm core, two blue arms winding out and a dust lane
    // across the near side. It only adds light; the stars behind it stay.
    const float cx = 0.62f, cy = 0.6f, size = 0.14f, tilt = -0.5f, squash = 0.42f;
    float dx = (x - cx) / size, dy = (y - cy) / size;
    if (dx * dx + dy * dy > 4.0f)
        return {};
    float u = dx * std::cos(tilt) + dy * std::sin(tilt);
    float v = (-dx * std::sin(tilt) + dy * std::cos(tilt)) / squash;
    float r = std::sqrt(u * u + v * v) + 1e-4f;
    float angle = std::atan2(v, u);
    float arms = std::pow(0.5f + 0.5f * std::cos(2.0f * angle - 3.5f * std::log(r)), 3.0f);
    float clumps = noise::Fbm2(u * 6 + 20, v * 6 + 20, 64, 3, 0.5f, 1131) * 0.5f + 0.5f;
    float core = std::exp(-r * r / 0.01f);
    float disc = std::exp(-r / 0.55f) * SmoothStep(1.6f, 0.8f, r);
    float lane = 1.0f - 0.6f * std::exp(-std::pow((v + 0.12f) / 0.06f, 2.0f)) * SmoothStep(1.0f, 0.3f, r) *
                            SmoothStep(0.02f, 0.15f, r);
    Rgb colour =
        Hex(0xffe6c4) * (core * 1.2f + disc * 0.3f) + Hex(0x8cb0ff) * (arms * disc * (0.5f + clumps) * 0.8f);
    return {colour * lane, 0.0f};
}
