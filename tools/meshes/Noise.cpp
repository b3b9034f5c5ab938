// Value noise on a hashed integer lattice, used for the terrain heights and the cave walls.

#include "Noise.h"

#include <cmath>

namespace {

// The shifts and odd multipliers can each be undone, so different inputs never collide. Unsigned
// overflow simply wraps.
uint32_t Hash(uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}

// First and second derivatives are zero at 0 and 1, so neighbouring cells join without a crease.
// Fade(0.5) is 0.125 * 4 = 0.5.
double Fade(double t) {
    return t * t * t * (t * (t * 6 - 15) + 10);
}

} // namespace

double LatticeValue(int32_t x, int32_t y, int32_t z, uint32_t seed) {
    // Hashing between coordinates makes their order matter: (1, 2, 0) and (2, 1, 0) take different
    // inputs.
    uint32_t h =
        Hash(seed ^ Hash(static_cast<uint32_t>(x) ^
                         Hash(static_cast<uint32_t>(y) ^ Hash(static_cast<uint32_t>(z) + 0x9e3779b9U))));
    return (h & 0xffffff) / double(0x7fffff) - 1.0;
}

double ValueNoise(Vec3 p, uint32_t seed) {
    // Floor, not truncation, keeps fractions in 0 to 1 below zero: -0.25 lies in cell -1 at 0.75.
    double fx = std::floor(p.x), fy = std::floor(p.y), fz = std::floor(p.z);
    int32_t ix = static_cast<int32_t>(fx), iy = static_cast<int32_t>(fy), iz = static_cast<int32_t>(fz);
    double tx = Fade(p.x - fx), ty = Fade(p.y - fy), tz = Fade(p.z - fz);
    double c[2][2][2];
    for (int dz = 0; dz < 2; ++dz)
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx)
                c[dz][dy][dx] = LatticeValue(ix + dx, iy + dy, iz + dz, seed);
    double y0 = Mix(Mix(c[0][0][0], c[0][0][1], tx), Mix(c[0][1][0], c[0][1][1], tx), ty);
    double y1 = Mix(Mix(c[1][0][0], c[1][0][1], tx), Mix(c[1][1][0], c[1][1][1], tx), ty);
    return Mix(y0, y1, tz);
}

// Needs at least one octave, or the final division is 0 / 0. Dividing by the summed amplitudes
// keeps the range independent of the octave count.
double FractalNoise(Vec3 p, int octaves, double gain, uint32_t seed) {
    double sum = 0, amplitude = 1, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * ValueNoise(p, seed + 101u * i);
        norm += amplitude;
        amplitude *= gain;
        p = p * 2.03;
    }
    return sum / norm;
}

double RidgedNoise(Vec3 p, int octaves, uint32_t seed) {
    double sum = 0, amplitude = 1, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        // Noise 0 gives the crest, 1; noise 0.5 gives 0.5, squared to 0.25, which narrows the
        // ridge.
        double n = 1.0 - std::fabs(ValueNoise(p, seed + 131u * i));
        sum += amplitude * n * n;
        norm += amplitude;
        amplitude *= 0.5;
        p = p * 2.07;
    }
    return sum / norm;
}
