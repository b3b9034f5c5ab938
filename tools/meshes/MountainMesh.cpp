// The mountains: a height field over a graded grid. Scene 1's sky box (300 units wide,
// centred on the origin) hides everything beyond 150 units, so the grid spends its lines
// inside that box and reaches the outer bounds with one coarse ring of seabed. Heights
// come from the distance to the camera's flight corridor: open water along the path and
// in front of the camera, a shore, then ridged hills that fall back to water before the
// sky box walls so no hill is cut by them.
//
// Vertex order: the grid is stored in three bands of z lines, the first band (25 quads
// deep, starting at z = -138.722) first; within a band row after row of x. Normals and
// texture coordinates are one per vertex, numbered in the order the faces first use them.

#include "MountainMesh.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "CameraShots.h"
#include "GridSpacing.h"
#include "tools/common/Noise.h"

namespace {

constexpr double kSeabed = -4.14523; // lowest point: the outer ring of seabed
constexpr double kHighest = 6.14523; // highest hill top
constexpr double kRimX = 500.0;
constexpr double kRimZ = 467.07;
constexpr double kInner = 152.0; // just outside the sky box walls at 150
constexpr double kFirstBandZ = -138.722;
constexpr int kXIntervals = 76; // 1 + 74 + 1
constexpr int kZIntervals = 50; // 1 + 1 + 47 + 1
constexpr double kSMax = 3.276, kTMax = 2.515;

struct Segment2 {
    double ax, az, bx, bz, radius;
};

double SegmentDistance2(const Segment2& s, double x, double z) {
    double dx = s.bx - s.ax, dz = s.bz - s.az;
    double len2 = dx * dx + dz * dz;
    double t = len2 > 0 ? Clamp(((x - s.ax) * dx + (z - s.az) * dz) / len2, 0.0, 1.0) : 0.0;
    double ex = x - (s.ax + dx * t), ez = z - (s.az + dz * t);
    return std::sqrt(ex * ex + ez * ez) - s.radius;
}

// The open water: a band around every shot's eye line, and a wedge of water in front of
// the camera along each shot so the nearest hill in view stands some way off.
std::vector<Segment2> WaterCorridor() {
    std::vector<Segment2> corridor;
    for (const CameraShot& shot : MountainShots()) {
        corridor.push_back({shot.eye0.x, shot.eye0.z, shot.eye1.x, shot.eye1.z, 6.0});
        for (int k = 0; k <= 8; ++k) {
            double t = k / 8.0;
            Vec3 eye = ShotEye(shot, t);
            Vec3 dir = ShotDirection(shot, t);
            double h = std::hypot(dir.x, dir.z);
            if (h < 1e-6)
                continue;
            corridor.push_back({eye.x, eye.z, eye.x + dir.x / h * 12.0, eye.z + dir.z / h * 12.0, 5.0});
        }
    }
    return corridor;
}

class HeightField {
  public:
    HeightField() : corridor_(WaterCorridor()) {}

    double RawHeight(double x, double z) const {
        double d = 1e9;
        for (const Segment2& s : corridor_)
            d = std::min(d, SegmentDistance2(s, x, z));
        Vec3 p{x * 0.021, 0.0, z * 0.021};
        double ridges = noise::RidgedNoise(p, 4, 7u);
        double rolling = noise::FractalNoise(Vec3{x * 0.011, 5.3, z * 0.011}, 3, 0.5, 19u);
        double crest = 3.0 + 5.0 * ridges * ridges + 1.8 * rolling;
        // A higher range in the far west closes the long view down the first shot's water.
        crest *= 1.0 + 0.7 * SmoothStep(-88.0, -112.0, x);
        double seabed =
            kSeabed + 0.55 * (0.5 + 0.5 * noise::FractalNoise(Vec3{x * 0.05, 1.7, z * 0.05}, 2, 0.5, 3u));
        double land = SmoothStep(0.0, 17.0, d);
        double h = Mix(seabed, crest, land);
        // Fall back to seabed before the sky box walls.
        double wall = std::max(std::fabs(x), std::fabs(z));
        return Mix(h, seabed, SmoothStep(118.0, 146.0, wall));
    }

  private:
    std::vector<Segment2> corridor_;
};

double XDensity(double x) {
    return 1.0 + 1.4 * SmoothStep(0, 1, 1.0 - std::fabs(x + 25.0) / 115.0);
}
double ZDensity(double z) {
    return 1.0 + 1.4 * SmoothStep(0, 1, 1.0 - std::fabs(z - 22.0) / 95.0);
}

} // namespace

GeneratedMesh BuildMountainMesh() {
    // Grid lines: one ring to the outer bounds, graded lines inside the sky box.
    std::vector<double> xs = {-kRimX};
    for (double x : GradedLines(-kInner, kInner, kXIntervals - 2, XDensity))
        xs.push_back(x);
    xs.push_back(kRimX);
    std::vector<double> zs = {-kRimZ, -kInner};
    for (double z : GradedLines(kFirstBandZ, kInner, kZIntervals - 3, ZDensity))
        zs.push_back(z);
    zs.push_back(kRimZ);

    const int nx = static_cast<int>(xs.size()), nz = static_cast<int>(zs.size());
    auto isRim = [&](int i, int j) { return i == 0 || i == nx - 1 || j == 0 || j == nz - 1; };

    HeightField field;
    std::vector<double> height(nx * nz);
    double rawMax = -1e9;
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < nz; ++j) {
            double h = isRim(i, j) ? kSeabed : std::max(kSeabed, field.RawHeight(xs[i], zs[j]));
            height[i * nz + j] = h;
            rawMax = std::max(rawMax, h);
        }
    // Scale the relief so the highest grid point is exactly the highest hill top.
    double scale = (kHighest - kSeabed) / (rawMax - kSeabed);
    for (double& h : height)
        h = kSeabed + (h - kSeabed) * scale;
    auto heightAt = [&](int i, int j) { return height[i * nz + j]; };

    // Smooth normals from the grid's own neighbours (central differences).
    auto normalAt = [&](int i, int j) -> Vec3 {
        if (isRim(i, j))
            return {0, 1, 0};
        int i0 = std::max(i - 1, 0), i1 = std::min(i + 1, nx - 1);
        int j0 = std::max(j - 1, 0), j1 = std::min(j + 1, nz - 1);
        double dhdx = (heightAt(i1, j) - heightAt(i0, j)) / (xs[i1] - xs[i0]);
        double dhdz = (heightAt(i, j1) - heightAt(i, j0)) / (zs[j1] - zs[j0]);
        return Normalize(Vec3{-dhdx, 1.0, -dhdz});
    };
    // The texture spans the sky box interior once in each direction; the outer ring,
    // never seen, takes a coarse mapping of its own.
    auto texAt = [&](int i, int j) -> std::array<double, 2> {
        if (isRim(i, j)) {
            double s = 0.879 + (zs[j] - zs[3]) * (1.2 / (2 * kRimZ));
            double t = 1.802 - (xs[i] + kRimX) * (1.802 / (2 * kRimX));
            return {Clamp(s, 0.0, kSMax), Clamp(t, 0.0, kTMax)};
        }
        return {(xs[i] + kInner) / (2 * kInner) * kSMax, (zs[j] + kInner) / (2 * kInner) * kTMax};
    };

    GeneratedMesh mesh;
    struct Band {
        int j0, j1;
    };
    const Band bands[3] = {{2, 27}, {0, 2}, {27, nz - 1}};
    std::vector<int> vertexOf(nx * nz * 3, -1);
    std::vector<std::pair<int, int>> gridOf; // vertex -> (i, j)
    for (int b = 0; b < 3; ++b)
        for (int i = 0; i < nx; ++i)
            for (int j = bands[b].j0; j <= bands[b].j1; ++j) {
                vertexOf[(b * nx + i) * nz + j] = mesh.AddVertex({xs[i], heightAt(i, j), zs[j]});
                gridOf.push_back({i, j});
            }

    auto corner = [&](int vertex, int& n, int& t) {
        auto [i, j] = gridOf[vertex];
        n = mesh.Normal(normalAt(i, j), vertex);
        auto st = texAt(i, j);
        t = mesh.TexCoord(st[0], st[1], vertex);
    };
    auto triangle = [&](int a, int b, int c) {
        int v[3] = {a, b, c}, n[3], t[3];
        for (int k = 0; k < 3; ++k)
            corner(v[k], n[k], t[k]);
        mesh.AddFace(v, n, t);
    };
    for (int b = 0; b < 3; ++b)
        for (int i = 0; i + 1 < nx; ++i)
            for (int j = bands[b].j0; j < bands[b].j1; ++j) {
                int va = vertexOf[(b * nx + i) * nz + j], vb = vertexOf[(b * nx + i) * nz + j + 1];
                int vc = vertexOf[(b * nx + i + 1) * nz + j + 1], vd = vertexOf[(b * nx + i + 1) * nz + j];
                // Split along the diagonal whose ends differ less in height, which follows
                // ridges and valleys instead of cutting across them.
                double bd = std::fabs(heightAt(i, j + 1) - heightAt(i + 1, j));
                double ac = std::fabs(heightAt(i, j) - heightAt(i + 1, j + 1));
                bool first = b == 0 && i == 0 && j == bands[b].j0;
                if (first || bd <= ac) {
                    triangle(vb, vc, vd);
                    triangle(vd, va, vb);
                } else {
                    triangle(va, vb, vc);
                    triangle(vc, vd, va);
                }
            }
    return mesh;
}
