// Hash-based noise (see Noise.h). Gradients come from hashed lattice coordinates,
// reduced modulo the period when one is given, so the noise repeats exactly. Both
// families end their hashes with the same 32-bit integer finaliser.
#include "tools/common/Noise.h"

#include <cmath>

namespace noise {
namespace {

// A 32-bit integer finaliser: every input bit reaches every output bit.
inline uint32_t Finalise(uint32_t h) {
    // A multiplication carries changes only towards higher bits, so the shifts between the steps
    // bring the high bits back down. Callers here use just the low bits in places, as Grad2 does.
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

// Runs from 0 to 1 with slope and curvature zero at both ends, so neighbouring cells join without
// a visible crease: 0.25 gives about 0.104 and 0.5 gives 0.5.
inline float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

inline double Fade(double t) {
    return t * t * t * (t * (t * 6 - 15) + 10);
}

inline double Mix(double a, double b, double t) {
    return a + (b - a) * t;
}

inline int WrapLattice(int v, int period) {
    if (period <= 0)
        return v;
    // The remainder keeps the sign of v, so negative coordinates need the correction below: with
    // period 4, -1 gives -1 and then 3. A period of 0 or less means no repeat.
    v %= period;
    return v < 0 ? v + period : v;
}

inline float Grad2(int ix, int iy, uint32_t seed, float dx, float dy) {
    // Sixteen evenly spread directions: no axis bias in the summed octaves.
    static const float table[16][2] = {
        {1.0f, 0.0f},  {0.92388f, 0.38268f},   {0.70711f, 0.70711f},   {0.38268f, 0.92388f},
        {0.0f, 1.0f},  {-0.38268f, 0.92388f},  {-0.70711f, 0.70711f},  {-0.92388f, 0.38268f},
        {-1.0f, 0.0f}, {-0.92388f, -0.38268f}, {-0.70711f, -0.70711f}, {-0.38268f, -0.92388f},
        {0.0f, -1.0f}, {0.38268f, -0.92388f},  {0.70711f, -0.70711f},  {0.92388f, -0.38268f}};
    // The low four bits of the hash pick the direction; the result is its dot product with the
    // offset from the corner.
    const float* g = table[Hash(uint32_t(ix), uint32_t(iy), seed) & 15];
    return g[0] * dx + g[1] * dy;
}

inline float Grad3(int ix, int iy, int iz, uint32_t seed, float dx, float dy, float dz) {
    // The twelve cases are the directions from a cube's centre to the middles of its edges, so
    // each dot product is a single sum or difference.
    switch (Hash(uint32_t(ix), uint32_t(iy), uint32_t(iz), seed) % 12) {
    case 0:
        return dx + dy;
    case 1:
        return -dx + dy;
    case 2:
        return dx - dy;
    case 3:
        return -dx - dy;
    case 4:
        return dx + dz;
    case 5:
        return -dx + dz;
    case 6:
        return dx - dz;
    case 7:
        return -dx - dz;
    case 8:
        return dy + dz;
    case 9:
        return -dy + dz;
    case 10:
        return dy - dz;
    default:
        return -dy - dz;
    }
}

} // namespace

uint32_t Hash(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    // The mixed arguments through the finaliser.
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
    // Each argument has its own multiplier, so the order of the arguments matters and a cell (1,
    // 2) is not tied to (2, 1).
    h ^= (c + 0x165667B1u) * 0xC2B2AE3Du;
    h ^= (d + 0x27D4EB2Fu) * 0x27D4EB2Du;
    return Finalise(h);
}

float Unit(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    // A float holds 24 bits exactly, so the top 24 are used: the largest result is 16777215 /
    // 16777216, and 1 is never reached by rounding.
    return float(Hash(a, b, c, d) >> 8) * (1.0f / 16777216.0f);
}

float Gradient2(float x, float y, int periodX, int periodY, uint32_t seed) {
    // floor and not a plain cast, which would round towards zero: x = -0.3 lies in cell -1 with dx
    // = 0.7.
    float fx = std::floor(x), fy = std::floor(y);
    int x0 = int(fx), y0 = int(fy);
    float dx = x - fx, dy = y - fy;
    // Both corners are wrapped separately, so the last cell ends on the first column: with period
    // 4, x = 3.5 lies between columns 3 and 0.
    int xa = WrapLattice(x0, periodX), xb = WrapLattice(x0 + 1, periodX);
    int ya = WrapLattice(y0, periodY), yb = WrapLattice(y0 + 1, periodY);
    float n00 = Grad2(xa, ya, seed, dx, dy);
    // Each corner measures the offset from itself, hence the -1 on the far sides. At a lattice
    // point the nearest corner's offset is zero and has all the weight, so the noise is 0 there.
    float n10 = Grad2(xb, ya, seed, dx - 1, dy);
    float n01 = Grad2(xa, yb, seed, dx, dy - 1);
    float n11 = Grad2(xb, yb, seed, dx - 1, dy - 1);
    float u = Fade(dx), v = Fade(dy);
    float top = n00 + (n10 - n00) * u, bottom = n01 + (n11 - n01) * u;
    // At a cell's centre, four gradients pointing straight at it give 0.7071 each; the factor
    // brings that to about 1.
    return (top + (bottom - top) * v) * 1.41f;
}

float Gradient3(float x, float y, float z, uint32_t seed) {
    float fx = std::floor(x), fy = std::floor(y), fz = std::floor(z);
    int x0 = int(fx), y0 = int(fy), z0 = int(fz);
    float dx = x - fx, dy = y - fy, dz = z - fz;
    float u = Fade(dx), v = Fade(dy), w = Fade(dz);
    // Indexed z, y, x; the blending below goes along x first, then y, then z.
    float c[2][2][2];
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i)
                c[k][j][i] = Grad3(x0 + i, y0 + j, z0 + k, seed, dx - float(i), dy - float(j), dz - float(k));
    float a = c[0][0][0] + (c[0][0][1] - c[0][0][0]) * u;
    float b = c[0][1][0] + (c[0][1][1] - c[0][1][0]) * u;
    float e = c[1][0][0] + (c[1][0][1] - c[1][0][0]) * u;
    float f = c[1][1][0] + (c[1][1][1] - c[1][1][0]) * u;
    float near = a + (b - a) * v, far = e + (f - e) * v;
    return (near + (far - near) * w) * 0.95f;
}

float Fbm2(float x, float y, int period, int octaves, float gain, uint32_t seed) {
    float sum = 0, amplitude = 1, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        // Each octave has its own seed, so the octaves are not scaled copies of one pattern.
        sum += amplitude * Gradient2(x, y, period, period, seed + uint32_t(o) * 101u);
        norm += amplitude;
        amplitude *= gain;
        x *= 2;
        y *= 2;
        // The period doubles with the coordinates, so the sum still repeats over the first
        // octave's period: 0 to 4 with period 4 becomes 0 to 8 with period 8. A period of 0 stays
        // 0, for no repeat.
        if (period > 0)
            period *= 2;
    }
    // Dividing by the summed amplitudes makes the range independent of the octave count; three
    // octaves with gain 0.5 divide by 1.75. At least one octave is needed, or this is 0 / 0.
    return sum / norm * 1.6f;
}

float Fbm3(float x, float y, float z, int octaves, float gain, uint32_t seed) {
    float sum = 0, amplitude = 1, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amplitude * Gradient3(x, y, z, seed + uint32_t(o) * 101u);
        norm += amplitude;
        amplitude *= gain;
        // A rotation-like shuffle between octaves keeps lattice artefacts from lining up.
        float nx = x * 1.6f + z * 1.2f, nz = z * 1.6f - x * 1.2f;
        // nx and nz both need the old x and z, so these are replaced only now. The step from (1,
        // 0) to (1.6, -1.2) has length 2, so x and z double in frequency as y does, and the
        // offsets keep the octaves from sharing their zero at the origin.
        x = nx + 17.31f;
        y = y * 2.0f - 5.17f;
        z = nz + 3.71f;
    }
    return sum / norm * 1.6f;
}

float Ridged2(float x, float y, int period, int octaves, float gain, uint32_t seed) {
    float sum = 0, amplitude = 1, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        // The ridges lie where the noise crosses zero: there n is 1, and squaring makes the flanks
        // fall faster, from 0.5 to 0.25.
        float n = 1.0f - std::fabs(Gradient2(x, y, period, period, seed + uint32_t(o) * 131u));
        sum += amplitude * n * n;
        norm += amplitude;
        amplitude *= gain;
        x *= 2;
        y *= 2;
        if (period > 0)
            period *= 2;
    }
    return sum / norm;
}

Cell Cellular2(float x, float y, int period, uint32_t seed) {
    int cx = int(std::floor(x)), cy = int(std::floor(y));
    // The starting distances are larger than any found among the nine cells, so the first point
    // tested always replaces them.
    Cell cell{1e9f, 1e9f, 0, 0, 0};
    for (int j = -1; j <= 1; ++j) {
        for (int i = -1; i <= 1; ++i) {
            int gx = cx + i, gy = cy + j;
            // Only the hashes use the wrapped cell. The point's position is built from the
            // unwrapped one, so distances across the seam of the period stay right.
            int hx = WrapLattice(gx, period), hy = WrapLattice(gy, period);
            // The point stays between 0.1 and 0.9 of its cell on both axes. The last hash
            // argument, 1, 2 or 3, separates the x position, the y position and the id.
            float px = float(gx) + 0.1f + 0.8f * Unit(uint32_t(hx), uint32_t(hy), seed, 1);
            float py = float(gy) + 0.1f + 0.8f * Unit(uint32_t(hx), uint32_t(hy), seed, 2);
            float d = std::sqrt((px - x) * (px - x) + (py - y) * (py - y));
            if (d < cell.nearest) {
                // The old nearest distance becomes the second before it is overwritten: 0.4
                // followed by 0.3 leaves 0.3 and 0.4.
                cell.second = cell.nearest;
                cell.nearest = d;
                cell.id = Hash(uint32_t(hx), uint32_t(hy), seed, 3);
                cell.pointX = px;
                cell.pointY = py;
            } else if (d < cell.second) {
                cell.second = d;
            }
        }
    }
    return cell;
}

double LatticeValue(int32_t x, int32_t y, int32_t z, uint32_t seed) {
    // Each coordinate is mixed fully before the next is joined to it, so swapping x and y leads to
    // another value.
    uint32_t h = Finalise(seed ^ Finalise(static_cast<uint32_t>(x) ^
                                          Finalise(static_cast<uint32_t>(y) ^
                                                   Finalise(static_cast<uint32_t>(z) + 0x9e3779b9U))));
    // The low 24 bits are spread over about -1 to 1: 0 gives -1 and 0x7fffff gives 0.
    return (h & 0xffffff) / double(0x7fffff) - 1.0;
}

// Blends random values at the eight corners, not gradients, so it is not zero at lattice points
// and never leaves the range of its corners. It has no period.
double ValueNoise(Vec3 p, uint32_t seed) {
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

double FractalNoise(Vec3 p, int octaves, double gain, uint32_t seed) {
    double sum = 0, amplitude = 1, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * ValueNoise(p, seed + 101u * i);
        norm += amplitude;
        amplitude *= gain;
        // A factor slightly off 2 keeps the octaves' lattices from falling on each other: the
        // point at 1 moves to 2.03, not to another lattice point.
        p = p * 2.03;
    }
    return sum / norm;
}

double RidgedNoise(Vec3 p, int octaves, uint32_t seed) {
    double sum = 0, amplitude = 1, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        // Same folding as in Ridged2, on value noise and with the gain fixed at one half.
        double n = 1.0 - std::fabs(ValueNoise(p, seed + 131u * i));
        sum += amplitude * n * n;
        norm += amplitude;
        amplitude *= 0.5;
        p = p * 2.07;
    }
    return sum / norm;
}

} // namespace noise
