// The mountains: a height field over a graded grid. Scene 1's sky box (300 units wide,
// centred on the origin) hides everything beyond 150 units, so the grid spends its lines
// inside that box and reaches the outer bounds with one coarse ring of seabed. Heights
// come from the distance to the camera's flight corridor: open water along the path and
// in front of the camera, a shore, then ridged hills that fall back to water before the
// sky box walls so no hill is cut by them.
//
// Vertex order: the grid is stored in three bands of z lines, the first band (25 quads
// deep, starting at z = -138.722) first; within a band row after row of x. Normals are
// one per vertex; texture coordinates one per vertex and whole-tile shift (the faces
// around a point may start in different tiles), numbered in the order the faces first
// use them.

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
constexpr double kGroundTile = 18.0; // world units per repeat of the ground picture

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
        corridor.push_back({shot.eye0.x, shot.eye0.z, shot.eye1.x, shot.eye1.z, 4.5});
        for (int k = 0; k <= 8; ++k) {
            double t = k / 8.0;
            Vec3 eye = ShotEye(shot, t);
            Vec3 dir = ShotDirection(shot, t);
            double h = std::hypot(dir.x, dir.z);
            if (h < 1e-6)
                continue;
            corridor.push_back({eye.x, eye.z, eye.x + dir.x / h * 9.0, eye.z + dir.z / h * 9.0, 4.0});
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
        double summits =
            std::pow(std::max(0.0, noise::FractalNoise(Vec3{x * 0.03, 2.1, z * 0.03}, 2, 0.5, 23u)), 1.5);
        double crest = 1.5 + 7.5 * ridges * ridges + 1.5 * rolling + 7.0 * summits;
        // Passes: broad saddles where the range drops most of the way to the shore, so the
        // skyline breaks into separate massifs and peaks instead of one even wall.
        double pass =
            SmoothStep(-0.4, 0.15, noise::FractalNoise(Vec3{x * 0.028, 8.7, z * 0.028}, 2, 0.5, 29u));
        crest *= 0.2 + 0.8 * pass;
        // A higher range in the far west closes the long view down the first shot's water.
        crest *= 1.0 + 0.5 * SmoothStep(-88.0, -112.0, x);
        // The heights' bound is fixed: the tops are rounded off toward it, so most ridges
        // stand near it instead of a few summits taking the whole of it.
        crest = 11.0 * std::tanh(crest / 11.0);
        double seabed =
            kSeabed + 0.55 * (0.5 + 0.5 * noise::FractalNoise(Vec3{x * 0.05, 1.7, z * 0.05}, 2, 0.5, 3u));
        double land = SmoothStep(0.0, 7.5, d);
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

// The terrain's grid: one ring to the outer bounds, graded lines inside the sky box, and
// the height, normal and texture coordinates at each grid point.
class MountainGrid {
  public:
    MountainGrid() {
        xs_ = {-kRimX};
        for (double x : GradedLines(-kInner, kInner, kXIntervals - 2, XDensity))
            xs_.push_back(x);
        xs_.push_back(kRimX);
        zs_ = {-kRimZ, -kInner};
        for (double z : GradedLines(kFirstBandZ, kInner, kZIntervals - 3, ZDensity))
            zs_.push_back(z);
        zs_.push_back(kRimZ);
        nx = static_cast<int>(xs_.size());
        nz = static_cast<int>(zs_.size());
        RaiseRelief();
    }

    int nx = 0, nz = 0;
    Vec3 Position(int i, int j) const { return {xs_[i], Height(i, j), zs_[j]}; }
    double Height(int i, int j) const { return height_[i * nz + j]; }

    // Smooth normals from the grid's own neighbours (central differences).
    Vec3 Normal(int i, int j) const {
        if (IsRim(i, j))
            return {0, 1, 0};
        int i0 = std::max(i - 1, 0), i1 = std::min(i + 1, nx - 1);
        int j0 = std::max(j - 1, 0), j1 = std::min(j + 1, nz - 1);
        double dhdx = (Height(i1, j) - Height(i0, j)) / (xs_[i1] - xs_[i0]);
        double dhdz = (Height(i, j1) - Height(i, j0)) / (zs_[j1] - zs_[j0]);
        return Normalize(Vec3{-dhdx, 1.0, -dhdz});
    }

    // The outer ring, never seen, takes a coarse mapping of its own that spans the whole
    // coordinate range.
    std::array<double, 2> RimTexCoord(int i, int j) const {
        double s = 0.879 + (zs_[j] - zs_[3]) * ((kSMax - 0.879) / (kRimZ - zs_[3]));
        double t = 1.802 + (xs_[i] + kRimX) * ((kTMax - 1.802) / (2 * kRimX));
        return {Clamp(s, 0.0, kSMax), Clamp(t, 0.0, kTMax)};
    }
    bool IsRim(int i, int j) const { return i == 0 || i == nx - 1 || j == 0 || j == nz - 1; }

    // Where the ground picture lies at a grid point, in world units: the distance over the
    // ground along the point's grid row (s) and column (t) from the first inner lines, so
    // the picture keeps its scale up a slope instead of stretching down it as a plan-view
    // projection would.
    double GroundS(int i, int j) const { return groundS_[i * nz + j]; }
    double GroundT(int i, int j) const { return groundT_[i * nz + j]; }

  private:
    // Heights from the field, the rim at the seabed, scaled so the highest grid point is
    // exactly the highest hill top.
    void RaiseRelief() {
        HeightField field;
        height_.resize(nx * nz);
        double rawMax = -1e9;
        for (int i = 0; i < nx; ++i)
            for (int j = 0; j < nz; ++j) {
                double h = IsRim(i, j) ? kSeabed : std::max(kSeabed, field.RawHeight(xs_[i], zs_[j]));
                height_[i * nz + j] = h;
                rawMax = std::max(rawMax, h);
            }
        double scale = (kHighest - kSeabed) / (rawMax - kSeabed);
        for (double& h : height_)
            h = kSeabed + (h - kSeabed) * scale;
        MeasureGround();
    }

    void MeasureGround() {
        groundS_.assign(nx * nz, 0.0);
        groundT_.assign(nx * nz, 0.0);
        for (int j = 0; j < nz; ++j) {
            groundS_[1 * nz + j] = xs_[1];
            for (int i = 2; i < nx; ++i)
                groundS_[i * nz + j] =
                    groundS_[(i - 1) * nz + j] + Length(Position(i, j) - Position(i - 1, j));
        }
        for (int i = 0; i < nx; ++i) {
            groundT_[i * nz + 1] = zs_[1];
            for (int j = 2; j < nz; ++j)
                groundT_[i * nz + j] = groundT_[i * nz + j - 1] + Length(Position(i, j) - Position(i, j - 1));
        }
    }

    std::vector<double> xs_, zs_, height_, groundS_, groundT_;
};

// The table is written in three bands of grid rows: the middle first, then the near and
// the far edge; each band has points of its own.
struct Band {
    int j0, j1;
};

} // namespace

GeneratedMesh BuildMountainMesh() {
    const MountainGrid grid;
    const int nx = grid.nx, nz = grid.nz;
    GeneratedMesh mesh;
    const Band bands[3] = {{2, 27}, {0, 2}, {27, nz - 1}};
    std::vector<int> vertexOf(nx * nz * 3, -1);
    std::vector<std::pair<int, int>> gridOf; // vertex -> (i, j)
    for (int b = 0; b < 3; ++b)
        for (int i = 0; i < nx; ++i)
            for (int j = bands[b].j0; j <= bands[b].j1; ++j) {
                vertexOf[(b * nx + i) * nz + j] = mesh.AddVertex(grid.Position(i, j));
                gridOf.push_back({i, j});
            }

    // Inside the sky box the seamless ground picture repeats every kGroundTile units over
    // the ground, so it stays sharp where the camera passes close to the hills: each face
    // takes the coordinates measured over the ground, shifted by whole tiles to start
    // within the first tile (whole-tile shifts do not show under repeat wrapping).
    auto triangle = [&](int a, int b, int c) {
        int v[3] = {a, b, c}, n[3], t[3];
        bool rim = false;
        for (int k = 0; k < 3; ++k) {
            auto [i, j] = gridOf[v[k]];
            rim = rim || grid.IsRim(i, j);
        }
        double st[3][2];
        for (int k = 0; k < 3; ++k) {
            auto [i, j] = gridOf[v[k]];
            std::array<double, 2> rimSt = grid.RimTexCoord(i, j);
            st[k][0] = rim ? rimSt[0] : grid.GroundS(i, j) / kGroundTile;
            st[k][1] = rim ? rimSt[1] : grid.GroundT(i, j) / kGroundTile;
        }
        for (int axis = 0; axis < 2 && !rim; ++axis) {
            double shift = std::floor(std::min({st[0][axis], st[1][axis], st[2][axis]}));
            for (int k = 0; k < 3; ++k)
                st[k][axis] -= shift;
        }
        for (int k = 0; k < 3; ++k) {
            auto [i, j] = gridOf[v[k]];
            n[k] = mesh.Normal(grid.Normal(i, j), v[k]);
            t[k] = mesh.TexCoord(st[k][0], st[k][1], v[k]);
        }
        mesh.AddFace(v, n, t);
    };
    for (int b = 0; b < 3; ++b)
        for (int i = 0; i + 1 < nx; ++i)
            for (int j = bands[b].j0; j < bands[b].j1; ++j) {
                int va = vertexOf[(b * nx + i) * nz + j], vb = vertexOf[(b * nx + i) * nz + j + 1];
                int vc = vertexOf[(b * nx + i + 1) * nz + j + 1], vd = vertexOf[(b * nx + i + 1) * nz + j];
                // Split along the diagonal whose ends differ less in height, which follows
                // ridges and valleys instead of cutting across them.
                double bd = std::fabs(grid.Height(i, j + 1) - grid.Height(i + 1, j));
                double ac = std::fabs(grid.Height(i, j) - grid.Height(i + 1, j + 1));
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
