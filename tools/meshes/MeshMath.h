// Double-precision vector helpers for the mesh generator and its tools. The tables store
// 32-bit floats; the generator works in doubles and rounds once when it writes a row.
// Header only.
#pragma once

#include <algorithm>
#include <cmath>

struct Vec3 {
    double x = 0, y = 0, z = 0;
};

inline Vec3 operator+(Vec3 a, Vec3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec3 operator-(Vec3 a, Vec3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vec3 operator-(Vec3 a) {
    return {-a.x, -a.y, -a.z};
}
inline Vec3 operator*(Vec3 a, double k) {
    return {a.x * k, a.y * k, a.z * k};
}
inline Vec3 operator*(double k, Vec3 a) {
    return a * k;
}
inline Vec3& operator+=(Vec3& a, Vec3 b) {
    return a = a + b;
}
inline double Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double Length(Vec3 a) {
    return std::sqrt(Dot(a, a));
}
inline Vec3 Normalize(Vec3 a) {
    double len = Length(a);
    return len > 0 ? a * (1.0 / len) : Vec3{0, 1, 0};
}
inline Vec3 Lerp(Vec3 a, Vec3 b, double t) {
    return a + (b - a) * t;
}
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
