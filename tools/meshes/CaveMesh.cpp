// The cave. The open space is an implicit field: a smooth union of capsules (tunnels) and
// ellipsoids (halls) laid along the camera shots and out to the cave's far ends, roughened
// with noise. Its zero surface is extracted by marching tetrahedra and simplified to the
// wall budget; then the fallen block, the crystals and the dripstones are set against the
// walls, clear of the camera path.
//
// Faces, in table order and by material: the block (0, cave_0, 12 faces), the rock walls
// (1, cave_1, 13068), the crystals (2, cave_2, 144 = 12 double pyramids of 12 faces) and
// the dripstones (3, cave_3, 380 = 38 cones of 10 faces).
//
// Texture coordinates stay small: every face takes its coordinates from a planar
// projection along the axis it faces most, shifted by whole tiles to start within the
// first tile. Whole-tile shifts do not show under repeat wrapping.

#include "CaveMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <stdexcept>

#include "CameraPaths.h"
#include "Noise.h"
#include "TriangleSoup.h"

namespace {

constexpr int kBlockFaces = 12, kWallFaces = 13068, kCrystalFaces = 144, kDripstoneFaces = 380;
constexpr double kSMax = 1.988, kTMax = 1.731;
constexpr double kRockTile = 24.0; // world units per texture tile on the walls
const Vec3 kExtent{178.912, 77.782, 250.0};

struct Capsule {
    Vec3 a, b;
    double ra, rb;
};
struct Hall {
    Vec3 centre, radii;
};

const std::vector<Capsule>& Tunnels() {
    static const std::vector<Capsule> tunnels = [] {
        const auto& s = CaveShots();
        std::vector<Capsule> t;
        // Upper gallery of the first shot, from its blind west end to the great hall.
        t.push_back({{-168, 33, 38}, s[0].eye0, 8, 14});
        t.push_back({s[0].eye0, s[0].eye1, 14, 16});
        // The cleft the first surge swings through: along the line of sight at the end of
        // the first shot, 32 units each way.
        for (double f : {0.80, 0.90, 1.0}) {
            Vec3 e = ShotEye(s[0], f), d = ShotDirection(s[0], f);
            t.push_back({e - d * 34.0, e + d * 34.0, 12, 12});
        }
        // The canyon floor under the first shot: the camera looks down into it all along,
        // so the floor lies deep below the gallery, with room for its stalagmites.
        t.push_back({{-132, 6, 22}, {-30, -2, 4}, 10, 15});
        t.push_back({{-30, -2, 4}, {24, -4, -6}, 15, 14});
        // Lower passage of the second shot, running west to a blind end.
        t.push_back({{-170, -45, -52}, {-120, -42, -58}, 7, 10});
        t.push_back({{-120, -42, -58}, s[1].eye0, 10, 13});
        t.push_back({s[1].eye0, s[1].eye1, 13, 14});
        // The second shot looks sideways out of its passage: a broad side gallery opens
        // ahead of it, so the view reaches deep into the rock.
        t.push_back({{-66, -44, -40}, {-14, -41, -48}, 12, 16});
        t.push_back({{-14, -41, -48}, {34, -43, -58}, 16, 12});
        // Into the crystal chamber of the third shot.
        t.push_back({s[1].eye1, s[2].eye0, 14, 14});
        t.push_back({s[2].eye0, s[2].eye1, 14, 13});
        // East passage from the crystal chamber.
        t.push_back({{60, -58, -70}, {118, -50, -62}, 12, 9});
        t.push_back({{118, -50, -62}, {169, -46, -56}, 9, 7});
        // Pit below the crystal chamber.
        t.push_back({{40, -62, -48}, {42, -70, -46}, 9, 8});
        // Rising tunnel of the fourth shot, from the far south end into the great hall.
        t.push_back({{-62, -14, -242}, s[3].eye0, 8, 13});
        t.push_back({s[3].eye0, s[3].eye1, 13, 14});
        // Side shaft from the rising tunnel down to the lower passage.
        t.push_back({{-30, -9, -72}, {-58, -40, -62}, 7, 8});
        // North tunnel out of the great hall, and the chimney above it.
        t.push_back({{12, 10, 40}, {6, 6, 130}, 16, 11});
        t.push_back({{6, 6, 130}, {0, 2, 242}, 11, 8});
        t.push_back({{20, 46, 18}, {16, 68, 24}, 11, 8});
        return t;
    }();
    return tunnels;
}

const std::vector<Hall>& Halls() {
    static const std::vector<Hall> halls = {
        {{18, 14, 14}, {34, 30, 32}},   // the great hall at the end of the first shot
        {{46, -60, -68}, {20, 14, 38}}, // the crystal chamber
    };
    return halls;
}

double SmoothMin(double a, double b, double k) {
    double h = std::max(k - std::fabs(a - b), 0.0) / k;
    return std::min(a, b) - h * h * k * 0.25;
}

double CapsuleDistance(const Capsule& c, Vec3 p) {
    Vec3 ab = c.b - c.a;
    double t = Clamp(Dot(p - c.a, ab) / Dot(ab, ab), 0.0, 1.0);
    return Length(p - (c.a + ab * t)) - Mix(c.ra, c.rb, t);
}

// Signed distance-like field: negative in the open cave, positive in rock.
double CaveField(Vec3 p) {
    double d = 1e9;
    for (const Capsule& c : Tunnels())
        d = SmoothMin(d, CapsuleDistance(c, p), 10.0);
    for (const Hall& h : Halls()) {
        Vec3 q{(p.x - h.centre.x) / h.radii.x, (p.y - h.centre.y) / h.radii.y,
               (p.z - h.centre.z) / h.radii.z};
        double r = std::min(h.radii.x, std::min(h.radii.y, h.radii.z));
        d = SmoothMin(d, (Length(q) - 1.0) * r, 10.0);
    }
    if (d > 9.0)
        return d; // deep in rock: the noise cannot reach the surface from here
    double rough = 3.2 * FractalNoise(p * 0.045, 3, 0.5, 41u) + 1.1 * FractalNoise(p * 0.16, 2, 0.5, 57u);
    return d + rough;
}

// The surface point along a ray from open space, found by stepping and bisecting.
bool FindWall(Vec3 from, Vec3 dir, double maxDistance, Vec3& hit) {
    double prev = 0;
    for (double s = 0.5; s <= maxDistance; s += 0.5) {
        if (CaveField(from + dir * s) > 0) {
            double lo = prev, hi = s;
            for (int i = 0; i < 30; ++i) {
                double mid = 0.5 * (lo + hi);
                (CaveField(from + dir * mid) > 0 ? hi : lo) = mid;
            }
            hit = from + dir * hi;
            return true;
        }
        prev = s;
    }
    return false;
}

double PathDistance(Vec3 a, Vec3 b) {
    // Closest approach of segment a-b to any shot's eye segment (sampled finely).
    double best = 1e9;
    for (const CameraShot& shot : CaveShots())
        for (int i = 0; i <= 400; ++i) {
            Vec3 e = ShotEye(shot, i / 400.0);
            best = std::min(best, PointSegmentDistance(e, a, b));
        }
    return best;
}

// The axis a direction faces most: 0 = x, 1 = y, 2 = z.
int MainAxis(Vec3 n) {
    double ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
    if (ay >= ax && ay >= az)
        return 1;
    return ax >= az ? 0 : 2;
}

// Texture coordinates of one face by planar projection along `axis`.
void ProjectFace(const Vec3 p[3], int axis, double tile, double st[3][2]) {
    for (int k = 0; k < 3; ++k) {
        if (axis == 1) {
            st[k][0] = p[k].x / tile;
            st[k][1] = p[k].z / tile;
        } else if (axis == 0) {
            st[k][0] = p[k].z / tile;
            st[k][1] = p[k].y / tile;
        } else {
            st[k][0] = p[k].x / tile;
            st[k][1] = p[k].y / tile;
        }
    }
    for (int c = 0; c < 2; ++c) {
        double lo = std::min({st[0][c], st[1][c], st[2][c]});
        double shift = std::floor(lo);
        for (int k = 0; k < 3; ++k)
            st[k][c] -= shift;
    }
}

// The projection axis of every wall face. Each face starts from the axis its smoothed
// normal faces most; then a few rounds of majority votes among edge neighbours merge the
// small islands, so the texture changes direction along few, long seams instead of at
// scattered single faces.
std::vector<int> ProjectionAxes(const IndexedMesh& walls, const std::vector<Vec3>& normals) {
    const size_t count = walls.triangles.size();
    std::vector<int> axis(count);
    for (size_t f = 0; f < count; ++f) {
        const auto& tri = walls.triangles[f];
        axis[f] = MainAxis(normals[tri[0]] + normals[tri[1]] + normals[tri[2]]);
    }
    std::map<std::pair<int, int>, std::vector<int>> edgeFaces;
    for (size_t f = 0; f < count; ++f)
        for (int k = 0; k < 3; ++k) {
            int a = walls.triangles[f][k], b = walls.triangles[f][(k + 1) % 3];
            edgeFaces[{std::min(a, b), std::max(a, b)}].push_back(static_cast<int>(f));
        }
    std::vector<std::vector<int>> neighbours(count);
    for (const auto& entry : edgeFaces)
        for (int f : entry.second)
            for (int g : entry.second)
                if (f != g)
                    neighbours[f].push_back(g);
    for (int round = 0; round < 4; ++round) {
        std::vector<int> next = axis;
        for (size_t f = 0; f < count; ++f) {
            int votes[3] = {0, 0, 0};
            for (int g : neighbours[f])
                ++votes[axis[g]];
            for (int a = 0; a < 3; ++a)
                if (votes[a] >= 2 && votes[a] > votes[axis[f]])
                    next[f] = a;
        }
        axis.swap(next);
    }
    return axis;
}

// Wall and detail normals lean toward the light. The one light hangs 50 units above the viewer, so
// a true normal leaves every wall and ceiling in the ambient glow; leaning the normals
// up lights the side walls while floors stay brightest and ceilings darkest, which keeps
// the relief readable.
Vec3 LeanTowardLight(Vec3 n) {
    const double lean = 0.8;
    Vec3 leaned = n + Vec3{0, lean, 0};
    return Length(leaned) < 0.2 ? n : Normalize(leaned);
}

// Bends the outermost 30 units of each axis so the bounds land exactly on the cave's
// extent; the far ends of the side passages take up the difference.
double StretchToBound(double v, double rawMin, double rawMax, double bound) {
    const double w = 30.0;
    if (v > rawMax - w) {
        double u = (v - (rawMax - w)) / w;
        return v + (bound - rawMax) * u * u;
    }
    if (v < rawMin + w) {
        double u = ((rawMin + w) - v) / w;
        return v + (-bound - rawMin) * u * u;
    }
    return v;
}

struct Prop {
    Vec3 base, tip;
    double radius;
};

} // namespace

GeneratedMesh BuildCaveMesh() {
    // Rock walls.
    const double cell = 2.5;
    Vec3 origin{-186, -86, -258};
    FieldGrid grid = SampleField(origin, cell, 150, 70, 208, CaveField);
    IndexedMesh walls = ExtractIsoSurface(grid);
    // Small triangles along the flight, larger ones in the far ends the camera never nears.
    auto edgeScale = [](Vec3 p) {
        double d = 1e9;
        for (const CameraShot& shot : CaveShots())
            d = std::min(d, PointSegmentDistance(p, shot.eye0, shot.eye1));
        return 0.6 + 0.4 * SmoothStep(30.0, 70.0, d);
    };
    if (!Decimate(walls, kWallFaces, 13.5, edgeScale))
        throw std::runtime_error("cave walls did not simplify to their face budget");

    // The fallen block on the floor of the upper gallery, under the first shot.
    Vec3 blockFloor;
    Vec3 blockAbove = ShotEye(CaveShots()[0], 0.45);
    if (!FindWall(blockAbove, {0, -1, 0}, 60, blockFloor))
        throw std::runtime_error("no floor under the block");
    const double blockYaw = 0.52, bx = 4.5, bz = 2.6, by = 3.2;
    auto blockCorner = [&](double sx, double sy, double sz) {
        double c = std::cos(blockYaw), s = std::sin(blockYaw);
        double x = sx * bx, z = sz * bz;
        return Vec3{blockFloor.x + c * x - s * z, blockFloor.y - 1.2 + sy * by, blockFloor.z + s * x + c * z};
    };

    // Dripstones: hanging from ceilings and standing on floors along the shots, where the
    // camera passes at a distance.
    std::vector<Prop> dripstones;
    std::vector<Prop> crystals;
    {
        uint32_t n = 0;
        for (int pass = 0; pass < 40 && (dripstones.size() < 38 || crystals.size() < 12); ++pass)
            for (size_t s = 0; s < CaveShots().size(); ++s) {
                const CameraShot& shot = CaveShots()[s];
                for (int i = 0; i < 12; ++i, ++n) {
                    double t = (i + 0.5 + 0.37 * LatticeValue(n, pass, 1, 5u)) / 12.0;
                    Vec3 eye = ShotEye(shot, Clamp(t, 0.0, 1.0));
                    Vec3 jitter{9 * LatticeValue(n, pass, 2, 5u), 0, 9 * LatticeValue(n, pass, 3, 5u)};
                    bool crystal = (n % 3 == 1) && crystals.size() < 12;
                    Vec3 dir;
                    if (crystal) {
                        double a = kPi * LatticeValue(n, pass, 4, 5u);
                        dir = Normalize(Vec3{std::cos(a), 0.35 * LatticeValue(n, pass, 6, 5u), std::sin(a)});
                    } else {
                        dir = (n % 2) ? Vec3{0, 1, 0} : Vec3{0, -1, 0};
                    }
                    Vec3 hit;
                    if (!FindWall(eye + jitter, dir, 40, hit))
                        continue;
                    Vec3 inward = -dir;
                    double length = crystal ? 3.0 + 1.5 * std::fabs(LatticeValue(n, pass, 7, 5u))
                                            : 4.0 + 4.0 * std::fabs(LatticeValue(n, pass, 7, 5u));
                    double radius = crystal ? 0.9 : 1.1 + 0.25 * length;
                    Prop prop{hit - inward * 2.0, hit + inward * length, radius};
                    if (PathDistance(prop.base, prop.tip) < 3.0 + radius + 2.5)
                        continue;
                    bool crowded = false;
                    for (const Prop& other : dripstones)
                        crowded = crowded || Length(other.tip - prop.tip) < 7;
                    for (const Prop& other : crystals)
                        crowded = crowded || Length(other.tip - prop.tip) < 7;
                    if (crowded)
                        continue;
                    if (crystal)
                        crystals.push_back(prop);
                    else if (dripstones.size() < 38)
                        dripstones.push_back(prop);
                }
            }
        if (dripstones.size() < 38 || crystals.size() < 12)
            throw std::runtime_error("not enough places for the cave's details");
    }

    // Every vertex position, in table order, before the bounds are stretched.
    GeneratedMesh mesh;
    mesh.AddMaterial(20);
    mesh.AddMaterial(21);
    mesh.AddMaterial(22);
    mesh.AddMaterial(23);

    // Block corners: 0..3 bottom (in the order the first face needs), 4..7 top.
    const double bottom[4][2] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
    for (auto& c : bottom)
        mesh.AddVertex(blockCorner(c[0], 0, c[1]));
    for (auto& c : bottom)
        mesh.AddVertex(blockCorner(c[0], 1, c[1]));
    const int wallBase = static_cast<int>(mesh.vertices.size());
    for (Vec3 p : walls.positions)
        mesh.AddVertex(p);

    // Crystals: six-sided double pyramids. Dripstones: ten-sided cones.
    struct PropMesh {
        int first;
        int ring;
        bool doublePyramid;
    };
    std::vector<PropMesh> propMeshes;
    auto addProp = [&](const Prop& prop, int ring, bool doublePyramid, double twist) {
        Vec3 axis = Normalize(prop.tip - prop.base);
        Vec3 side = Normalize(Cross(axis, std::fabs(axis.y) < 0.9 ? Vec3{0, 1, 0} : Vec3{1, 0, 0}));
        Vec3 other = Cross(axis, side);
        PropMesh pm{static_cast<int>(mesh.vertices.size()), ring, doublePyramid};
        Vec3 waist = doublePyramid ? Lerp(prop.base, prop.tip, 0.55) : prop.base;
        for (int k = 0; k < ring; ++k) {
            double a = twist + 2 * kPi * k / ring;
            mesh.AddVertex(waist + (side * std::cos(a) + other * std::sin(a)) * prop.radius);
        }
        mesh.AddVertex(prop.tip);
        if (doublePyramid)
            mesh.AddVertex(prop.base);
        propMeshes.push_back(pm);
    };
    for (size_t i = 0; i < crystals.size(); ++i)
        addProp(crystals[i], 6, true, 0.3 * i);
    for (size_t i = 0; i < dripstones.size(); ++i)
        addProp(dripstones[i], 10, false, 0.2 * i);

    // Stretch the outermost parts so the bounds are exact.
    {
        Vec3 lo{1e9, 1e9, 1e9}, hi{-1e9, -1e9, -1e9};
        for (const MeshVec3& v : mesh.vertices) {
            lo = {std::min(lo.x, double(v.x)), std::min(lo.y, double(v.y)), std::min(lo.z, double(v.z))};
            hi = {std::max(hi.x, double(v.x)), std::max(hi.y, double(v.y)), std::max(hi.z, double(v.z))};
        }
        for (size_t i = 0; i < mesh.vertices.size(); ++i) {
            Vec3 p = mesh.Vertex(static_cast<int>(i));
            p = {StretchToBound(p.x, lo.x, hi.x, kExtent.x), StretchToBound(p.y, lo.y, hi.y, kExtent.y),
                 StretchToBound(p.z, lo.z, hi.z, kExtent.z)};
            mesh.SetVertex(static_cast<int>(i), p);
        }
        for (size_t i = 0; i < walls.positions.size(); ++i)
            walls.positions[i] = mesh.Vertex(wallBase + static_cast<int>(i));
    }

    // A flat face turned so its front faces away from `inside`.
    auto flatFace = [&](int a, int b, int c, Vec3 inside, int64_t group, const double st[3][2], bool leaned) {
        Vec3 n = Cross(mesh.Vertex(b) - mesh.Vertex(a), mesh.Vertex(c) - mesh.Vertex(a));
        int v[3] = {a, b, c}, t[3];
        double uv[3][2] = {{st[0][0], st[0][1]}, {st[1][0], st[1][1]}, {st[2][0], st[2][1]}};
        if (Dot(n, mesh.Vertex(a) - inside) < 0) {
            std::swap(v[1], v[2]);
            std::swap(uv[1][0], uv[2][0]);
            std::swap(uv[1][1], uv[2][1]);
            n = -n;
        }
        int ni = mesh.Normal(leaned ? LeanTowardLight(Normalize(n)) : n, group);
        int nn[3] = {ni, ni, ni};
        for (int k = 0; k < 3; ++k)
            t[k] = mesh.TexCoord(uv[k][0], uv[k][1], 0);
        mesh.AddFace(v, nn, t);
    };

    // Material 0: the block, six flat sides; its large sides carry the full tile range.
    mesh.UseMaterial(0);
    {
        Vec3 centre = (mesh.Vertex(0) + mesh.Vertex(7)) * 0.5;
        const int quads[6][4] = {{2, 3, 1, 0}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                 {3, 2, 6, 7}, {1, 3, 7, 5}, {2, 0, 4, 6}};
        const double full[4][2] = {{0, 0}, {kSMax, 0}, {kSMax, kTMax}, {0, kTMax}};
        const double small[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int q = 0; q < 6; ++q) {
            const auto& uv = (q == 0 || q == 1) ? full : small;
            const int* c = quads[q];
            // The bottom side comes first, so the table opens with its triangle (2, 3, 1).
            double st1[3][2] = {{uv[0][0], uv[0][1]}, {uv[1][0], uv[1][1]}, {uv[2][0], uv[2][1]}};
            double st2[3][2] = {{uv[2][0], uv[2][1]}, {uv[3][0], uv[3][1]}, {uv[0][0], uv[0][1]}};
            flatFace(c[0], c[1], c[2], centre, -1 - q, st1, false);
            flatFace(c[2], c[3], c[0], centre, -1 - q, st2, false);
        }
    }

    // Material 1: the rock walls, smooth.
    mesh.UseMaterial(1);
    {
        std::vector<Vec3> normals = VertexNormals(walls);
        std::vector<int> axes = ProjectionAxes(walls, normals);
        size_t face = 0;
        for (const auto& tri : walls.triangles) {
            Vec3 p[3] = {walls.positions[tri[0]], walls.positions[tri[1]], walls.positions[tri[2]]};
            double st[3][2];
            ProjectFace(p, axes[face++], kRockTile, st);
            int v[3], n[3], t[3];
            for (int k = 0; k < 3; ++k) {
                v[k] = wallBase + tri[k];
                n[k] = mesh.Normal(LeanTowardLight(normals[tri[k]]), v[k]);
                t[k] = mesh.TexCoord(st[k][0], st[k][1], 0);
            }
            mesh.AddFace(v, n, t);
        }
    }

    // Materials 2 and 3: crystals with hard edges; dripstones smooth around their sides.
    int64_t group = 1000000;
    for (const PropMesh& pm : propMeshes) {
        mesh.UseMaterial(pm.doublePyramid ? 2 : 3);
        int tip = pm.first + pm.ring, base = tip + 1;
        Vec3 tipPos = mesh.Vertex(tip);
        Vec3 axisFrom = pm.doublePyramid ? mesh.Vertex(base) : Vec3{};
        if (!pm.doublePyramid) {
            for (int k = 0; k < pm.ring; ++k)
                axisFrom += mesh.Vertex(pm.first + k) * (1.0 / pm.ring);
        }
        Vec3 axis = Normalize(tipPos - axisFrom);
        auto onAxis = [&](Vec3 p) { return axisFrom + axis * Dot(p - axisFrom, axis); };
        for (int k = 0; k < pm.ring; ++k) {
            int a = pm.first + k, b = pm.first + (k + 1) % pm.ring;
            double s0 = double(k) / pm.ring, s1 = double(k + 1) / pm.ring;
            if (pm.doublePyramid) {
                Vec3 inside = onAxis(mesh.Vertex(a));
                double up[3][2] = {{0, 0}, {1, 0}, {0.5, 1}};
                flatFace(a, b, tip, inside, ++group, up, true);
                double down[3][2] = {{1, 1}, {0, 1}, {0.5, 0}};
                flatFace(b, a, base, inside, ++group, down, true);
                continue;
            }
            // The side normal at a ring corner is perpendicular to the slant line to the tip.
            auto sideNormal = [&](Vec3 corner) {
                Vec3 slant = tipPos - corner;
                Vec3 radial = corner - onAxis(corner);
                return Normalize(Cross(Cross(slant, radial), slant));
            };
            Vec3 nA = sideNormal(mesh.Vertex(a)), nB = sideNormal(mesh.Vertex(b));
            int v[3] = {a, b, tip};
            int n[3] = {mesh.Normal(LeanTowardLight(nA), a), mesh.Normal(LeanTowardLight(nB), b),
                        mesh.Normal(LeanTowardLight(Normalize(nA + nB)), ++group)};
            int t[3] = {mesh.TexCoord(s0, 0, 0), mesh.TexCoord(s1, 0, 0),
                        mesh.TexCoord(0.5 * (s0 + s1), 1, 0)};
            Vec3 fn = Cross(mesh.Vertex(b) - mesh.Vertex(a), tipPos - mesh.Vertex(a));
            if (Dot(fn, nA + nB) < 0) {
                std::swap(v[0], v[1]);
                std::swap(n[0], n[1]);
                std::swap(t[0], t[1]);
            }
            mesh.AddFace(v, n, t);
        }
    }
    if (mesh.FaceCount() != kBlockFaces + kWallFaces + kCrystalFaces + kDripstoneFaces)
        throw std::runtime_error("cave face count");
    return mesh;
}
