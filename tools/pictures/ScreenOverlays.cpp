// Screen overlays laid over whole frames: the picture frame of the metaballs scene (its
// colours and its mask, composited as screen * mask + frame) and the darkening filter
// multiplied over every frame (vignette and faint scan lines). All are stretched over
// the 4:3 screen, so they are composed on a 4:3 canvas.
#include "Canvas.h"
#include "tools/common/Noise.h"
#include "Pictures.h"
#include "resources/FrameOverlayPicture.h"

#include <cmath>

namespace {

constexpr int kSize = kFramePictureSize;
// The frame's inner edge lies on texel edges that are also screen pixel edges at 1024 x 768
// (texel x maps 1:1, texel y by 0.75) and on JPEG block edges, so the mask's step from
// black to white is exact and leaves no ringing in the open picture: 48 screen pixels wide
// on every side.
constexpr int kInnerX = kFrameOpeningX;
constexpr int kInnerY = kFrameOpeningY;

// Colour of the frame moulding at a texel inside the frame band. `depth` runs from 0 at
// the screen edge to 1 at the inner edge; `along` is the position along the side (shown
// units) for the grain; `lit` says how much the side faces the light (top-left).
Rgb FrameColour(float depth, float along, float lit, uint32_t side) {
    // Profile of the moulding: outer rounded rim, a hollow, a raised bead and a gilded
    // inner lip that drops to the picture.
    float height;
    float slope;
    if (depth < 0.30f) {
        float a = depth / 0.30f;
        height = std::sin(a * 3.14159f * 0.5f);
        slope = std::cos(a * 3.14159f * 0.5f);
    } else if (depth < 0.62f) {
        float a = (depth - 0.30f) / 0.32f;
        height = 1.0f - 0.35f * std::sin(a * 3.14159f);
        slope = -std::cos(a * 3.14159f) * 0.9f;
    } else if (depth < 0.78f) {
        float a = (depth - 0.62f) / 0.16f;
        height = 1.0f + 0.25f * std::sin(a * 3.14159f);
        slope = std::cos(a * 3.14159f) * 1.2f;
    } else {
        float a = (depth - 0.78f) / 0.22f;
        height = 0.9f - 0.8f * a;
        slope = -1.0f;
    }
    (void)height;
    // Light from the upper left: sides facing it catch the slopes that rise inwards.
    float shade = 0.55f + 0.45f * slope * lit;
    float grain = noise::Fbm2(along * 90.0f, depth * 3.0f, 0, 3, 0.5f, 11 + side) * 0.06f;
    Rgb bronze = Mix(Hex(0x1c1410), Hex(0x6a4a2c), Clamp01(shade + grain));
    Rgb gold = Mix(Hex(0x5a3a12), Hex(0xf2cd78), Clamp01(shade * 1.1f + grain));
    bool gilded = depth >= 0.62f && depth < 0.78f;
    Rgb c = gilded ? gold : bronze;
    // Dark fillet where the moulding meets the picture, and a fine highlight on the rim.
    c *= 0.35f + 0.65f * SmoothStep(1.0f, 0.9f, depth);
    c += Hex(0x40301c) * (std::exp(-std::pow((depth - 0.12f) / 0.04f, 2.0f)) * std::max(0.0f, lit));
    return c;
}

void AddFrame(PictureSet& set) {
    Canvas canvas{kSize, kSize, 4.0f / 3.0f};
    Image frame(kSize, kSize), mask(kSize, kSize);
    float bandU = canvas.U(kInnerX) - canvas.U(0); // band width in shown units (equal on all sides)
    frame.Fill([&](int x, int y) {
        bool inside = x >= kInnerX && x < kSize - kInnerX && y >= kInnerY && y < kSize - kInnerY;
        if (inside)
            return Rgb{};
        float u = canvas.U(float(x)), v = canvas.V(float(y));
        // Distance from each screen edge in shown units; the nearest edge decides the side,
        // which gives mitred corners.
        float dl = u, dr = canvas.aspect - u, dt = v, db = 1 - v;
        float d = std::min(std::min(dl, dr), std::min(dt, db));
        float depth = Clamp01(d / bandU);
        if (d == dt)
            return FrameColour(depth, u, 1.0f, 0);
        if (d == dl)
            return FrameColour(depth, v, 0.8f, 1);
        if (d == db)
            return FrameColour(depth, u, -0.9f, 2);
        return FrameColour(depth, v, -0.7f, 3);
    });
    mask.Fill([&](int x, int y) {
        bool inside = x >= kInnerX && x < kSize - kInnerX && y >= kInnerY && y < kSize - kInnerY;
        return inside ? Grey(1) : Grey(0);
    });
    JpegOptions sharp{95, true, false};
    set.push_back({"rahmen.jpg", frame, 4.0f / 3.0f, JpegOptions{95, true, true}});
    set.push_back({"rahmen_maske.jpg", mask, 4.0f / 3.0f, sharp});
}

void AddFilter(PictureSet& set) {
    constexpr int size = 512;
    Canvas canvas{size, size, 4.0f / 3.0f};
    Image filter(size, size);
    filter.Fill([&](int x, int y) {
        float u = canvas.U(float(x)) - canvas.aspect * 0.5f, v = canvas.V(float(y)) - 0.5f;
        // Elliptical distance, 1 at the middle of the left and right edges.
        float r = std::sqrt(u * u + v * v * 1.25f) / (canvas.aspect * 0.5f);
        float vignette = 1.0f - 0.45f * std::pow(SmoothStep(0.35f, 1.35f, r), 1.3f);
        // Scan lines: a soft dip every fourth texel row (six screen rows at 768 lines).
        float phase = (float(y) + 0.5f) / 4.0f * 6.2831853f;
        float scan = 1.0f - 0.07f * (0.5f - 0.5f * std::cos(phase));
        return Grey(vignette * scan);
    });
    set.push_back({"filter2.jpg", filter, 4.0f / 3.0f, JpegOptions{92, false, true}});
}

} // namespace

void AddScreenOverlays(PictureSet& set) {
    AddFrame(set);
    AddFilter(set);
}
