// Floating-point pictures for the embedded artwork: an RGB canvas and a one-channel
// mask (text coverage, glows), with the few operations the artwork needs.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

struct Colour {
    float r = 0, g = 0, b = 0;
};

inline Colour Mix(Colour a, Colour b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

inline Colour Scale(Colour c, float s) {
    return {c.r * s, c.g * s, c.b * s};
}

inline Colour Rgb(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f};
}

struct Mask {
    int width = 0;
    int height = 0;
    std::vector<float> values;

    Mask() = default;
    Mask(int w, int h) : width(w), height(h), values(static_cast<size_t>(w) * h, 0.0f) {}
    float At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return 0.0f;
        return values[static_cast<size_t>(y) * width + x];
    }
    float& Ref(int x, int y) { return values[static_cast<size_t>(y) * width + x]; }
};

struct Canvas {
    int width = 0;
    int height = 0;
    std::vector<Colour> pixels;

    Canvas(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h) {}
    Colour& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    const Colour& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }

    // Blends `colour` over the canvas through a mask placed with its corner at (x0, y0).
    void Paint(const Mask& mask, int x0, int y0, Colour colour, float opacity = 1.0f) {
        for (int y = 0; y < mask.height; ++y)
            for (int x = 0; x < mask.width; ++x) {
                const int cx = x0 + x, cy = y0 + y;
                if (cx < 0 || cy < 0 || cx >= width || cy >= height)
                    continue;
                const float a = std::clamp(mask.At(x, y) * opacity, 0.0f, 1.0f);
                At(cx, cy) = Mix(At(cx, cy), colour, a);
            }
    }
    // Adds light through a mask (glows).
    void AddLight(const Mask& mask, int x0, int y0, Colour colour) {
        for (int y = 0; y < mask.height; ++y)
            for (int x = 0; x < mask.width; ++x) {
                const int cx = x0 + x, cy = y0 + y;
                if (cx < 0 || cy < 0 || cx >= width || cy >= height)
                    continue;
                const float a = mask.At(x, y);
                Colour& c = At(cx, cy);
                c = {c.r + colour.r * a, c.g + colour.g * a, c.b + colour.b * a};
            }
    }
};

// A mask grown by `margin` on every side and blurred (three box passes approximate a
// Gaussian of about `radius` pixels).
Mask BlurredCopy(const Mask& mask, int margin, int radius);

// Deterministic pseudo-random numbers for the artwork (stars, shimmer).
class ArtRandom {
  public:
    explicit ArtRandom(uint32_t seed) : state_(seed) {}
    float Next() { // 0 to 1
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>((state_ >> 8) & 0xFFFFFF) / 16777216.0f;
    }

  private:
    uint32_t state_;
};

// 8-bit sRGB channel from a linear-ish float, rounded and clamped.
inline uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
