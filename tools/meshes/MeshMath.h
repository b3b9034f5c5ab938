// Scalar helpers of the mesh generator and its tools, on the generators' double vector
// (tools/common/Vector3.h). The tables store 32-bit floats; the generator works in
// doubles and rounds once when it writes a row. Header only.
#pragma once

#include <algorithm>
#include <cmath>

#include "tools/common/Vector3.h"

inline double Clamp(double v, double lo, double hi) {
    return std::min(hi, std::max(lo, v));
}
inline double SmoothStep(double e0, double e1, double v) {
    double t = Clamp((v - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}
inline double Mix(double a, double b, double t) {
    return a + (b - a) * t;
}

constexpr double kPi = 3.14159265358979323846;

// Distance from point p to the segment a-b.
inline double PointSegmentDistance(Vec3 p, Vec3 a, Vec3 b) {
    Vec3 ab = b - a;
    double len2 = Dot(ab, ab);
    double t = len2 > 0 ? Clamp(Dot(p - a, ab) / len2, 0.0, 1.0) : 0.0;
    return Length(p - (a + ab * t));
}
