// Colour arithmetic for the picture generator: an RGB triple of floats (0 to 1 is the
// displayable range, values outside are clipped only when a picture is written) and the
// small blending helpers every picture family uses. Header only; no state.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

struct Rgb {
    float r = 0, g = 0, b = 0;
};

inline Rgb operator+(Rgb a, Rgb b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}
inline Rgb operator-(Rgb a, Rgb b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b};
}
inline Rgb operator*(Rgb a, Rgb b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b};
}
inline Rgb operator*(Rgb a, float k) {
    return {a.r * k, a.g * k, a.b * k};
}
inline Rgb operator*(float k, Rgb a) {
    return a * k;
}
inline Rgb& operator+=(Rgb& a, Rgb b) {
    return a = a + b;
}
inline Rgb& operator*=(Rgb& a, float k) {
    return a = a * k;
}

// A colour written as 0xRRGGBB, the way palettes are chosen by eye.
inline Rgb Hex(uint32_t rgb) {
    return {float((rgb >> 16) & 255) / 255.0f, float((rgb >> 8) & 255) / 255.0f, float(rgb & 255) / 255.0f};
}
inline Rgb Grey(float v) {
    return {v, v, v};
}

inline float Clamp01(float v) {
    return std::min(1.0f, std::max(0.0f, v));
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Rgb Mix(Rgb a, Rgb b, float t) {
    return a + (b - a) * t;
}
inline float SmoothStep(float e0, float e1, float x) {
    float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}
inline float Luma(Rgb c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

// Screen blend: lightens like light added to film, never beyond white.
inline Rgb Screen(Rgb a, Rgb b) {
    return {1 - (1 - a.r) * (1 - b.r), 1 - (1 - a.g) * (1 - b.g), 1 - (1 - a.b) * (1 - b.b)};
}

// Piecewise-linear colour ramp through up to eight stops at rising positions.
struct Ramp {
    struct Stop {
        float at;
        Rgb colour;
    };
    Stop stops[8];
    int count = 0;

    Rgb operator()(float x) const {
        if (x <= stops[0].at)
            return stops[0].colour;
        for (int i = 1; i < count; ++i) {
            if (x <= stops[i].at) {
                float t = (x - stops[i - 1].at) / (stops[i].at - stops[i - 1].at);
                return Mix(stops[i - 1].colour, stops[i].colour, t);
            }
        }
        return stops[count - 1].colour;
    }
};

inline Ramp MakeRamp(std::initializer_list<Ramp::Stop> stops) {
    Ramp ramp;
    for (const Ramp::Stop& s : stops)
        if (ramp.count < 8)
            ramp.stops[ramp.count++] = s;
    return ramp;
}
