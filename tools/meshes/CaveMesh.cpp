// The cave. The open space is an implicit field: a smooth union of capsules (tunnels) and
// ellipsoids (halls) laid along the camera shots, on past their ends along the lines of
// sight and wherever the surges, the jolt and the pull-back carry the view, roughened with
// noise. Around it lies the rock mass, a cragged rounded block, so a view that leaves the
// cave sees rock from outside. Both zero surfaces are extracted by marching tetrahedra and
// simplified to their budgets; then the fallen block, the crystals and the dripstones are
// set against the walls, clear of the camera path.
//
// The scene's one light travels with the viewer and has no falloff, so depth is drawn
// into the wall normals: rock far from every point of the flight, and rock in hollows,
// turns away from where the light will be and sinks into the ambient glow.
//
// Faces, in table order and by material: the block (0, cave_0, 12 faces), the rock walls
// (1, cave_1, 13068: the inside, then 1600 for the outside), the crystals (2, cave_2,
// 144 = 12 double pyramids of 12 faces) and the dripstones (3, cave_3, 380 = 12 knobbly
// stones of 30 faces, three uneven six-sided rings from the root up, and 2 slim ten-sided
// ones).
//
// Texture coordinates stay small: every face takes its coordinates from a planar
// projection along the axis it faces most, or along a diagonal between two axes where it
// slants between them, shifted by whole tiles to start within the first tile. Whole-tile
// shifts do not show under repeat wrapping. Where the projection turns from one
// direction to another the wall sinks into a dark joint, so the change of texture reads
// as one more crack in the rock.

#include "CaveMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <stdexcept>

#include "CameraShots.h"
#include "tools/common/Noise.h"
#include "TriangleSoup.h"
#include "resources/TextureSlots.h"

namespace {

constexpr int kBlockFaces = 12, kWallFaces = 13068, kCrystalFaces = 144, kDripstoneFaces = 380;
// The dripstones: knobbly ones of two rings of six corners, and slim ones of one ring of
// ten; each ring's corners take faces 2 x ring between rings and ring at the tip.
struct DripstoneShape {
    int ring, rings;
};
constexpr DripstoneShape kKnobbly{6, 3}, kSlim{10, 1};
constexpr int kKnobblyCount = 12, kSlimCount = 2, kDripstoneCount = kKnobblyCount + kSlimCount;
static_assert(kKnobblyCount * kKnobbly.ring * (2 * kKnobbly.rings - 1) +
                      kSlimCount * kSlim.ring * (2 * kSlim.rings - 1) ==
                  kDripstoneFaces,
              "the dripstones fill their material run");
constexpr int kShellFaces = 1600; // of the wall faces: the outside of the rock mass
constexpr double kSMax = 1.988, kTMax = 1.731;
constexpr double kRockTile = 19.0;  // world units per texture tile on the walls
constexpr double kShellTile = 64.0; // and on the outside, whose triangles are larger
// Where the wall texture's projection changes direction, the rock sinks in by this much
// (inside and outside) and keeps this share of its light.
constexpr double kJointDepth = 1.4, kShellJointDepth = 2.5, kJointShade = 0.3;
// Projections are chosen by the smoothed normal: the axis it faces most, and a
// neighbour's projection where the smoothed normal still meets it at kSmoothFacing. A
// face whose own plane its projection then meets at less than kSteepestProjection (the
// picture would stretch to more than twice its size across it) turns to a fairer one,
// a diagonal if need be.
constexpr double kSteepestProjection = 0.5, kSmoothFacing = 0.66;
const Vec3 kExtent{178.912, 77.782, 250.0};

struct Capsule {
    Vec3 a, b;
    double ra, rb;
};
struct Hall {
    Vec3 centre, radii;
};

// The trench in the floor of the fourth shot's rising tunnel.
Capsule Trench() {
    return {{-46, -20, -110}, {-8, -10, -12}, 9, 11};
}

// The open cave. Every shot looks down a way that goes on far beyond the rock the
// light reaches: the passages carry on past the ends of the shots along their lines of
// sight, and side galleries branch off where the camera slides past. All of it stays
// well inside the rock mass (the shell below), so the outside stays whole. Each step adds
// its capsules in turn; the order is the order of the smooth union.
using Shots = std::vector<CameraShot>;

// Upper gallery of the first shot, from its blind west end to the great hall, the cleft
// the first surge swings through and the chasm under the gallery's edge.
void AddUpperGallery(const Shots& s, std::vector<Capsule>& t) {
    t.push_back({{-148, 32, 40}, s[0].eye0, 8, 14});
    t.push_back({s[0].eye0, s[0].eye1, 14, 15});
    // The cleft: along the line of sight at the end of the first shot, 32 units each way.
    for (double f : {0.80, 0.90, 1.0}) {
        Vec3 e = ShotEye(s[0], f), d = ShotDirection(s[0], f);
        t.push_back({e - d * 34.0, e + d * 34.0, 12, 12});
    }
    // The chasm: the camera looks down over the gallery's edge all along, into a rift
    // that falls away to the south, ever deeper and darker.
    t.push_back({{-122, 10, 24}, {28, 4, 6}, 11, 15});
    t.push_back({{-112, -12, 10}, {22, -18, -6}, 10, 13});
    t.push_back({{-100, -32, -2}, {14, -36, -14}, 8, 10});
}

// Lower passage of the second shot, running west to a blind end. Its axis runs a little
// above the eye line, so the floor stays clear of the rock mass's bottom. The shot looks
// sideways out of it, across a gallery that runs beside it, into side galleries that
// climb away: as the camera slides by, their mouths pass as dark holes between pillars.
void AddLowerPassages(const Shots& s, std::vector<Capsule>& t) {
    t.push_back({{-150, -42, -56}, {-120, -41, -58}, 7, 10});
    t.push_back({{-120, -41, -58}, s[1].eye0 + Vec3{0, 2, 0}, 10, 12});
    t.push_back({s[1].eye0 + Vec3{0, 2, 0}, s[1].eye1 + Vec3{0, 3, 0}, 12, 11});
    t.push_back({{-66, -44, -42}, {-14, -42, -48}, 10, 12});
    t.push_back({{-14, -42, -48}, {34, -44, -56}, 12, 10});
    for (double x : {-50.0, -20.0, 10.0, 36.0})
        t.push_back({{x, -46, -50}, {x - 8, -30, 30}, 9, 7});
}

// The shaft over the second shot's passage that the jolt throws the view up into, and a
// shaft along the jolt's own path for each shot clock it is shaped for (a 60 Hz display
// shows it earlier in the shot): at every thrown-up point the view looks on into a
// gallery ahead, not at the shaft's wall.
void AddJoltShaft(std::vector<Capsule>& t) {
    t.push_back({{9, -50, -76}, {14, 2, -91}, 11, 13});
    t.push_back({{14, 2, -91}, {20, 12, -50}, 12, 9});
    for (double rate : {kExactShotClock, kSixtyHertzShotClock}) {
        JoltedView last = CaveJoltView(rate, 0.0);
        for (double ms = 32.0; ms <= kJoltMs; ms += 32.0) {
            JoltedView v = CaveJoltView(rate, ms);
            t.push_back({last.eye, v.eye, 10, 10});
            if (v.lift > 15.0)
                t.push_back({v.eye, v.eye + v.direction * 52.0, 10, 6});
            last = v;
        }
    }
}

// Into the crystal chamber of the third shot, which looks ahead along its way, then
// turns to look back past the chamber: both ways go on into the dark; and the east
// passage from the chamber.
void AddCrystalChamberWays(const Shots& s, std::vector<Capsule>& t) {
    t.push_back({s[1].eye1 + Vec3{0, 3, 0}, s[2].eye0 + Vec3{0, 3, 0}, 11, 11});
    t.push_back({s[2].eye0 + Vec3{0, 3, 0}, s[2].eye1 + Vec3{0, 3, 0}, 11, 10});
    t.push_back({s[2].eye1 + Vec3{0, 3, 0}, {30, -52, 55}, 10, 8});
    t.push_back({{52, -56, -84}, {96, -44, -170}, 11, 8});
    t.push_back({{60, -56, -70}, {110, -50, -62}, 10, 8});
    // Halfway through the shot the view swings round past the chamber's east wall: side
    // galleries open along those lines of sight, so the view looks into depth, not at rock,
    // until it has turned to the way behind.
    // The later ones reach on past the rock the light still catches, so their far ends
    // sink into the dark.
    for (double f : {0.42, 0.47, 0.52, 0.57, 0.62, 0.67, 0.72}) {
        Vec3 e = ShotEye(s[2], f) + Vec3{0, 3, 0}, d = ShotDirection(s[2], f);
        t.push_back({e, e + d * (f < 0.55 ? 56.0 : 88.0), 9, 4});
    }
    t.push_back({{110, -50, -62}, {148, -46, -56}, 8, 6});
}

// Rising tunnel of the fourth shot, from the far south end into the great hall, with a
// trench in its floor that the pull-back slides down into. The pull-back draws the view
// up to 185 units back along its line of sight at the end of the shot: a lower passage
// opens back along that line, under the tunnel, so the view stays in the cave. Side
// galleries: one down to the lower passage, one west.
void AddRisingTunnel(const Shots& s, std::vector<Capsule>& t) {
    t.push_back({{-60, -14, -212}, s[3].eye0, 8, 13});
    t.push_back({s[3].eye0, s[3].eye1, 13, 14});
    t.push_back(Trench());
    for (double f : {0.93, 1.0}) {
        Vec3 e = ShotEye(s[3], f), d = ShotDirection(s[3], f);
        t.push_back({e - d * 20.0, e - d * 192.0, 11, 13});
    }
    t.push_back({{-30, -9, -72}, {-58, -40, -62}, 7, 8});
    t.push_back({{-47, -9, -112}, {-112, -16, -96}, 8, 6});
}

// The way on past the end of the fourth shot, out of the great hall to the north, and
// the chimney above the hall. Its mouth opens ahead of the viewer and the passage behind
// it bends away east, so its west wall recedes from the lit rim into the dark.
void AddWaysOut(std::vector<Capsule>& t) {
    t.push_back({{4, 5, 30}, {28, 10, 54}, 15, 12});
    t.push_back({{28, 10, 54}, {80, 16, 82}, 11, 9});
    t.push_back({{80, 16, 82}, {108, 22, 190}, 8, 7});
    t.push_back({{20, 46, 18}, {16, 56, 24}, 11, 7});
}

const std::vector<Capsule>& Tunnels() {
    static const std::vector<Capsule> tunnels = [] {
        const Shots& s = CaveShots();
        std::vector<Capsule> t;
        AddUpperGallery(s, t);
        AddLowerPassages(s, t);
        AddJoltShaft(t);
        AddCrystalChamberWays(s, t);
        AddRisingTunnel(s, t);
        AddWaysOut(t);
        return t;
    }();
    return tunnels;
}

const std::vector<Hall>& Halls() {
    static const std::vector<Hall> halls = {
        {{18, 14, 14}, {34, 30, 32}},   // the great hall at the end of the first shot
        {{46, -59, -68}, {20, 14, 38}}, // the crystal chamber
        {{14, 4, -92}, {16, 11, 15}},   // the top of the jolt's shaft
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

// The cave as a whole is one mass of rock: a rounded block a little smaller than the
// cave's extent, roughened like the walls. Negative inside the block.
constexpr double kShellRound = 34.0;
const Vec3 kShellHalf{171.0, 79.0, 242.0};

double ShellDistance(Vec3 p) {
    Vec3 q{std::fabs(p.x) - kShellHalf.x + kShellRound, std::fabs(p.y) - kShellHalf.y + kShellRound,
           std::fabs(p.z) - kShellHalf.z + kShellRound};
    Vec3 outside{std::max(q.x, 0.0), std::max(q.y, 0.0), std::max(q.z, 0.0)};
    return Length(outside) + std::min(std::max(q.x, std::max(q.y, q.z)), 0.0) - kShellRound;
}

double ShellField(Vec3 p) {
    double d = ShellDistance(p);
    if (std::fabs(d) > 16.0)
        return d;
    // The underside is never seen and lies close to the lowest passages: it stays smooth.
    double rough = 0.25 + 0.75 * SmoothStep(-60.0, -30.0, p.y);
    // Crags stand out of the mass much further than hollows sink into it, so the rock
    // never thins over the passages inside.
    double crags = 8.0 * (noise::FractalNoise(p * 0.02, 3, 0.5, 71u) + 0.35) +
                   2.0 * noise::FractalNoise(p * 0.07, 2, 0.5, 73u);
    return d - rough * crags;
}

// The open cave alone: negative in its passages and halls, positive in rock.
// A sphere round each tunnel: a point at least the blend width beyond it (and beyond the
// nearest tunnel so far) cannot change the smooth union, so that tunnel is skipped.
struct TunnelBound {
    Vec3 centre;
    double radius;
};

const std::vector<TunnelBound>& TunnelBounds() {
    static const std::vector<TunnelBound> bounds = [] {
        std::vector<TunnelBound> b;
        for (const Capsule& c : Tunnels())
            b.push_back({(c.a + c.b) * 0.5, 0.5 * Length(c.b - c.a) + std::max(c.ra, c.rb)});
        return b;
    }();
    return bounds;
}

double PassageField(Vec3 p) {
    constexpr double kBlend = 10.0;
    double d = 1e9;
    const std::vector<Capsule>& tunnels = Tunnels();
    const std::vector<TunnelBound>& bounds = TunnelBounds();
    for (size_t i = 0; i < tunnels.size(); ++i) {
        const Vec3 off = p - bounds[i].centre;
        const double reach = d + kBlend + bounds[i].radius;
        if (d < 1e8 && reach > 0.0 && Dot(off, off) >= reach * reach)
            continue; // SmoothMin(d, x, kBlend) is d for every x >= d + kBlend
        d = SmoothMin(d, CapsuleDistance(tunnels[i], p), kBlend);
    }
    for (const Hall& h : Halls()) {
        Vec3 q{(p.x - h.centre.x) / h.radii.x, (p.y - h.centre.y) / h.radii.y,
               (p.z - h.centre.z) / h.radii.z};
        double r = std::min(h.radii.x, std::min(h.radii.y, h.radii.z));
        d = SmoothMin(d, (Length(q) - 1.0) * r, 10.0);
    }
    if (d > 9.0)
        return d; // deep in rock: the noise cannot reach the surface from here
    // The trench in the rising tunnel's floor is worn smooth by the water that cut it.
    double worn = 1.0 - SmoothStep(6.0, 18.0, CapsuleDistance(Trench(), p));
    double rough = 3.2 * (1.0 - 0.45 * worn) * noise::FractalNoise(p * 0.045, 3, 0.5, 41u) +
                   1.1 * (1.0 - 0.85 * worn) * noise::FractalNoise(p * 0.16, 2, 0.5, 57u);
    // The lowest floors lie close to the rock mass's underside: they stay smoother.
    return d + rough * (0.35 + 0.65 * SmoothStep(-76.0, -62.0, p.y));
}

// Signed distance-like field: negative in the open cave and outside the rock mass,
// positive in rock.
double CaveField(Vec3 p) {
    return std::min(PassageField(p), -ShellField(p));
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

// The directions the wall texture is projected along: the three axes and, for faces
// that slant between two of them (a sloping floor, the corner of a tunnel seen end on),
// the six diagonals between pairs of axes. Each carries the two directions of the
// picture's s and t, so the picture keeps its size on every face it is laid on; where a
// direction includes y, t stays as upright as it can.
struct Projection {
    Vec3 along, s, t;
};

const std::array<Projection, 9>& Projections() {
    static const std::array<Projection, 9> projections = [] {
        const double h = std::sqrt(0.5);
        std::array<Projection, 9> p = {{
            {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
            {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
            {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
            {{h, 0, h}, {h, 0, -h}, {0, 1, 0}},
            {{h, 0, -h}, {h, 0, h}, {0, 1, 0}},
            {{h, h, 0}, {0, 0, 1}, {-h, h, 0}},
            {{h, -h, 0}, {0, 0, 1}, {h, h, 0}},
            {{0, h, h}, {1, 0, 0}, {0, h, -h}},
            {{0, h, -h}, {1, 0, 0}, {0, h, h}},
        }};
        return p;
    }();
    return projections;
}

// How squarely the projection meets a face of normal n (1 = head on): the picture
// stretches by the inverse of it across the face.
double Facing(Vec3 n, int projection) {
    return std::fabs(Dot(Normalize(n), Projections()[projection].along));
}

// The projection among the first `count` (3: the axes, all: the diagonals too) that
// meets a face of normal n most squarely.
int BestProjection(Vec3 n, int count) {
    int best = 0;
    for (int p = 1; p < count; ++p)
        if (Facing(n, p) > Facing(n, best))
            best = p;
    return best;
}

// Texture coordinates of one face by planar projection along `projection`.
void ProjectFace(const Vec3 p[3], int projection, double tile, double st[3][2]) {
    const Projection& along = Projections()[projection];
    for (int k = 0; k < 3; ++k) {
        st[k][0] = Dot(p[k], along.s) / tile;
        st[k][1] = Dot(p[k], along.t) / tile;
    }
    for (int c = 0; c < 2; ++c) {
        double lo = std::min({st[0][c], st[1][c], st[2][c]});
        double shift = std::floor(lo);
        for (int k = 0; k < 3; ++k)
            st[k][c] -= shift;
    }
}

// The projection of every wall face. Each face starts from the projection that meets its
// smoothed normal best; then a few rounds of majority votes among edge neighbours merge
// the small islands, so the texture changes direction along few, long seams instead of
// at scattered single faces. A last check goes by the face's own plane, which on rough
// rock can turn far from the smoothed normal: a projection that meets the face at a
// steep slant smears the picture across it into a streak.
std::vector<int> ProjectionAxes(const IndexedMesh& walls, const std::vector<Vec3>& normals) {
    const size_t count = walls.triangles.size();
    const int kinds = int(Projections().size());
    std::vector<Vec3> faceNormals(count);
    std::vector<int> axis(count);
    for (size_t f = 0; f < count; ++f) {
        const auto& tri = walls.triangles[f];
        faceNormals[f] = Normalize(Cross(walls.positions[tri[1]] - walls.positions[tri[0]],
                                         walls.positions[tri[2]] - walls.positions[tri[0]]));
        axis[f] = BestProjection(normals[tri[0]] + normals[tri[1]] + normals[tri[2]], 3);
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
    auto fair = [&](size_t f, int a) { return Facing(faceNormals[f], a) >= kSteepestProjection; };
    for (int round = 0; round < 4; ++round) {
        std::vector<int> next = axis;
        for (size_t f = 0; f < count; ++f) {
            const auto& tri = walls.triangles[f];
            const Vec3 smooth = normals[tri[0]] + normals[tri[1]] + normals[tri[2]];
            std::vector<int> votes(kinds, 0);
            for (int g : neighbours[f])
                ++votes[axis[g]];
            for (int a = 0; a < kinds; ++a)
                if (votes[a] >= 2 && votes[a] > votes[axis[f]] && Facing(smooth, a) >= kSmoothFacing)
                    next[f] = a;
        }
        axis.swap(next);
    }
    // A face still met at a slant takes the fair projection most of its neighbours use,
    // or else the one that meets it best.
    for (size_t f = 0; f < count; ++f) {
        if (fair(f, axis[f]))
            continue;
        std::vector<int> votes(kinds, 0);
        for (int g : neighbours[f])
            ++votes[axis[g]];
        int best = BestProjection(faceNormals[f], kinds);
        for (int a = 0; a < kinds; ++a)
            if (fair(f, a) && votes[a] > votes[best])
                best = a;
        axis[f] = best;
    }
    return axis;
}

// Details lean toward the light. The one light hangs 50 units above the viewer, so a
// true normal leaves the crystals' and dripstones' sides in the ambient glow; leaning
// them up keeps them bright against the darker rock.
Vec3 LeanTowardLight(Vec3 n) {
    const double lean = 0.8;
    Vec3 leaned = n + Vec3{0, lean, 0};
    return Length(leaned) < 0.2 ? n : Normalize(leaned);
}

// Where the viewer and the light stand along the flight. The light was placed 50 units
// above the viewer (and one ahead) in eye space, so it travels with the camera.
struct ViewPoint {
    Vec3 eye, light;
    bool brief; // passed in a moment (a surge, the pull-back): the rock near it stays dark
};

const std::vector<ViewPoint>& FlightViewPoints() {
    static const std::vector<ViewPoint> points = [] {
        std::vector<ViewPoint> v;
        // The viewer at fraction t of a shot, moved by `offset` in eye space (x right,
        // y up, z toward the viewer), as the surges, the jolt and the pull-back move it.
        auto add = [&](const CameraShot& shot, double t, Vec3 offset, bool brief = false) {
            Vec3 eye = ShotEye(shot, t), f = ShotDirection(shot, t);
            Vec3 right = Normalize(Cross(f, {0, 1, 0}));
            Vec3 up = Cross(right, f);
            eye += right * offset.x + up * offset.y - f * offset.z;
            v.push_back({eye, eye + up * 49.71 + f * 1.0, brief});
        };
        const auto& shots = CaveShots();
        for (const CameraShot& shot : shots)
            for (int i = 0; i <= 48; ++i)
                add(shot, i / 48.0, {});
        // The first surge swings 30 units along the line of sight late in the first shot.
        for (double t : {0.84, 0.9, 0.96})
            for (double d : {-30.0, -15.0, 15.0, 30.0})
                add(shots[0], t, {0, 0, d}, true);
        // The jolt throws the view up to 60 units, then 20, two thirds into the second shot.
        for (double rate : {kExactShotClock, kSixtyHertzShotClock})
            for (double ms = 0.0; ms <= kJoltMs; ms += 32.0) {
                JoltedView j = CaveJoltView(rate, ms);
                Vec3 right = Normalize(Cross(j.direction, {0, 1, 0}));
                Vec3 up = Cross(right, j.direction);
                v.push_back({j.eye, j.eye + up * 49.71 + j.direction * 1.0, false});
            }
        // The pull-back draws the view back along its line of sight at the end.
        for (double t : {0.93, 0.97, 1.0})
            for (double d = 20; d <= 180; d += 20)
                add(shots[3], t, {0, 0, d}, true);
        return v;
    }();
    return points;
}

// How much of the open side a wall point sees: 1 on open, flat or bulging rock, toward
// 0 in cracks, hollows and the inner corners of passages.
double Openness(Vec3 p, Vec3 n) {
    double occlusion = 0;
    for (double r : {2.5, 5.0, 9.0})
        occlusion += std::max(0.0, r + PassageField(p + n * r)) / r;
    return Clamp(1.0 - 0.5 * occlusion, 0.0, 1.0);
}

// The normal a wall point is drawn with. The scene's only light travels with the viewer
// and has no falloff, so the rock is darkened here instead: rock far from every point
// of the flight and rock in hollows gets a normal turned away from where the light
// will be, down to the ambient glow; rock along the flight keeps its true normal,
// leaned a little up so floors and lower walls catch the light.
constexpr double kLitDistance = 22.0, kDarkDistance = 90.0;

// Rock below the viewer counts as further away than rock beside or above it, so floors
// deep under a ledge sink into the dark while the walls along the flight stay lit.
constexpr double kBelowWeight = 3.6;

Vec3 ShapedWallNormal(Vec3 p, Vec3 n, double shade) {
    Vec3 base = Normalize(n + Vec3{0, 0.45, 0});
    double nearest = 1e9;
    Vec3 toLight{};
    for (const ViewPoint& v : FlightViewPoints()) {
        Vec3 rel = p - v.eye;
        double d = Length(rel);
        if (rel.y < 0)
            rel.y *= kBelowWeight;
        if (!v.brief)
            nearest = std::min(nearest, Length(rel));
        double w = 1.0 / (1.0 + std::pow(d / 10.0, 4.0));
        toLight += Normalize(v.light - p) * w;
    }
    Vec3 l = Normalize(toLight);
    double lit = 1.0 - SmoothStep(kLitDistance, kDarkDistance, nearest);
    double keep = shade * lit * (0.4 + 0.6 * Openness(p, n));
    double c0 = Dot(base, l);
    double c = Mix(-0.25, c0, keep);
    Vec3 across = base - l * c0;
    if (Length(across) < 1e-4)
        across = Cross(l, std::fabs(l.y) < 0.9 ? Vec3{0, 1, 0} : Vec3{1, 0, 0});
    return Normalize(l * c + Normalize(across) * std::sqrt(std::max(0.0, 1.0 - c * c)));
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

// The walls: the inside of the cave and the outside of the rock mass, two closed surfaces
// with their own face budgets, made one after the other.
IndexedMesh CavePassages() {
    const double cell = 2.5;
    FieldGrid grid = SampleField({-186, -86, -258}, cell, 150, 70, 208, PassageField);
    IndexedMesh walls = ExtractIsoSurface(grid);
    // Small triangles along the flight, larger ones in the far ends the camera never nears.
    auto edgeScale = [](Vec3 p) {
        double d = 1e9;
        for (const CameraShot& shot : CaveShots())
            d = std::min(d, PointSegmentDistance(p, shot.eye0, shot.eye1));
        return 0.55 + 0.45 * SmoothStep(25.0, 70.0, d);
    };
    if (!Decimate(walls, kWallFaces - kShellFaces, 13.5, edgeScale))
        throw std::runtime_error("cave walls did not simplify to their face budget");
    return walls;
}

// The outside is seen only from afar: a coarse grid and large triangles will do.
IndexedMesh RockShell() {
    FieldGrid shellGrid = SampleField(
        {-190, -100, -260}, 5.0, 77, 41, 105, [](Vec3 p) { return -ShellField(p); }, -1.0);
    IndexedMesh shell = ExtractIsoSurface(shellGrid);
    // Its edges stay shorter than a texture tile, so its coordinates keep their range.
    if (!Decimate(shell, kShellFaces, 36.0))
        throw std::runtime_error("the rock mass did not simplify to its face budget");
    return shell;
}

// One wall mesh: the inside first, then the outside; onShell marks the outside's points.
IndexedMesh JoinWalls(IndexedMesh walls, const IndexedMesh& shell, std::vector<bool>& onShell) {
    onShell.assign(walls.positions.size(), false);
    const int offset = static_cast<int>(walls.positions.size());
    walls.positions.insert(walls.positions.end(), shell.positions.begin(), shell.positions.end());
    for (const auto& tri : shell.triangles)
        walls.triangles.push_back({tri[0] + offset, tri[1] + offset, tri[2] + offset});
    onShell.resize(walls.positions.size(), true);
    return walls;
}

// The fallen block on the floor of the upper gallery, under the first shot: its corner
// at sides (sx, sz) in -1..1 and height sy in 0..1.
class FallenBlock {
  public:
    FallenBlock() {
        Vec3 above = ShotEye(CaveShots()[0], 0.45);
        if (!FindWall(above, {0, -1, 0}, 60, floor_))
            throw std::runtime_error("no floor under the block");
    }
    Vec3 Corner(double sx, double sy, double sz) const {
        const double yaw = 0.52, bx = 4.5, bz = 2.6, by = 3.2;
        double c = std::cos(yaw), s = std::sin(yaw);
        double x = sx * bx, z = sz * bz;
        return Vec3{floor_.x + c * x - s * z, floor_.y - 1.2 + sy * by, floor_.z + s * x + c * z};
    }

  private:
    Vec3 floor_;
};

// The details: dripstones hanging from ceilings and standing on floors, and crystals
// jutting from the walls, along the shots where the camera passes at a distance.
struct CaveDetails {
    std::vector<Prop> dripstones;
    std::vector<Prop> crystals;
};

CaveDetails PlaceDetails() {
    CaveDetails details;
    std::vector<Prop>& dripstones = details.dripstones;
    std::vector<Prop>& crystals = details.crystals;
    uint32_t n = 0;
    for (int pass = 0; pass < 40 && (dripstones.size() < size_t(kDripstoneCount) || crystals.size() < 12);
         ++pass)
        for (size_t s = 0; s < CaveShots().size(); ++s) {
            const CameraShot& shot = CaveShots()[s];
            for (int i = 0; i < 12; ++i, ++n) {
                double t = (i + 0.5 + 0.37 * noise::LatticeValue(n, pass, 1, 5u)) / 12.0;
                Vec3 eye = ShotEye(shot, Clamp(t, 0.0, 1.0));
                Vec3 jitter{9 * noise::LatticeValue(n, pass, 2, 5u), 0,
                            9 * noise::LatticeValue(n, pass, 3, 5u)};
                bool crystal = (n % 3 == 1) && crystals.size() < 12;
                Vec3 dir;
                if (crystal) {
                    double a = kPi * noise::LatticeValue(n, pass, 4, 5u);
                    dir =
                        Normalize(Vec3{std::cos(a), 0.35 * noise::LatticeValue(n, pass, 6, 5u), std::sin(a)});
                } else {
                    dir = (n % 2) ? Vec3{0, 1, 0} : Vec3{0, -1, 0};
                }
                Vec3 hit;
                if (!FindWall(eye + jitter, dir, 40, hit))
                    continue;
                Vec3 inward = -dir;
                double length = crystal ? 3.0 + 1.5 * std::fabs(noise::LatticeValue(n, pass, 7, 5u))
                                        : 5.0 + 6.0 * std::fabs(noise::LatticeValue(n, pass, 7, 5u));
                double radius = crystal ? 0.9 : 1.3 + 0.22 * length;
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
                else if (dripstones.size() < size_t(kDripstoneCount))
                    dripstones.push_back(prop);
            }
        }
    if (dripstones.size() < size_t(kDripstoneCount) || crystals.size() < 12)
        throw std::runtime_error("not enough places for the cave's details");
    return details;
}

// A detail's points in the table: `rings` rings of `ring` corners from `first` (root
// first), then the tip, then (for a double pyramid) the base.
struct PropMesh {
    int first;
    int ring;
    int rings;
    bool doublePyramid;
};

// Crystals: six-sided double pyramids.
PropMesh AddCrystalVertices(GeneratedMesh& mesh, const Prop& prop, double twist) {
    const int ring = 6;
    Vec3 axis = Normalize(prop.tip - prop.base);
    Vec3 side = Normalize(Cross(axis, std::fabs(axis.y) < 0.9 ? Vec3{0, 1, 0} : Vec3{1, 0, 0}));
    Vec3 other = Cross(axis, side);
    PropMesh pm{static_cast<int>(mesh.vertices.size()), ring, 1, true};
    Vec3 waist = Lerp(prop.base, prop.tip, 0.55);
    for (int k = 0; k < ring; ++k) {
        double a = twist + 2 * kPi * k / ring;
        mesh.AddVertex(waist + (side * std::cos(a) + other * std::sin(a)) * prop.radius);
    }
    mesh.AddVertex(prop.tip);
    mesh.AddVertex(prop.base);
    return pm;
}

// Dripstones grow unevenly: every corner of a ring stands out by its own amount, the
// rings above the root narrow toward the tip by uneven steps and sit off the axis, and
// the tip leans, so no two stones share a profile and none reads as a turned cone.
PropMesh AddDripstoneVertices(GeneratedMesh& mesh, const Prop& prop, DripstoneShape shape, int index) {
    Vec3 axis = Normalize(prop.tip - prop.base);
    Vec3 side = Normalize(Cross(axis, std::fabs(axis.y) < 0.9 ? Vec3{0, 1, 0} : Vec3{1, 0, 0}));
    Vec3 other = Cross(axis, side);
    const double length = Length(prop.tip - prop.base);
    auto jitter = [&](int a, int b) { return noise::LatticeValue(index, a, b, 91u); };
    PropMesh pm{static_cast<int>(mesh.vertices.size()), shape.ring, shape.rings, false};
    for (int r = 0; r < shape.rings; ++r) {
        const double up = double(r) / shape.rings;
        const double along = r == 0 ? 0.0 : 0.85 * up + 0.07 * jitter(r, 1);
        const double width = r == 0 ? 1.0 : (1.0 - 0.6 * up) * (1.0 + 0.22 * jitter(r, 2));
        const Vec3 centre = prop.base + axis * (along * length) +
                            (side * jitter(r, 3) + other * jitter(r, 4)) * (0.3 * prop.radius * up);
        const double twist = 0.7 * index + 0.9 * r;
        for (int k = 0; k < shape.ring; ++k) {
            double a = twist + 2 * kPi * (k + 0.3 * jitter(r, 10 + k)) / shape.ring;
            double radius = prop.radius * width * (1.0 + 0.28 * jitter(r, 30 + k));
            mesh.AddVertex(centre + (side * std::cos(a) + other * std::sin(a)) * radius);
        }
    }
    mesh.AddVertex(prop.tip + (side * jitter(9, 1) + other * jitter(9, 2)) * (0.5 * prop.radius));
    return pm;
}

// Bends the outermost parts so the bounds are exactly the cave's extent.
void StretchBounds(GeneratedMesh& mesh) {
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
}

// A flat face turned so its front faces away from `inside`.
void AddFlatFace(GeneratedMesh& mesh, int a, int b, int c, Vec3 inside, int64_t group, const double st[3][2],
                 bool leaned) {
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
}

// Material 0: the block (corners 0..7), six flat sides; its large sides carry the full
// tile range.
void AddBlockFaces(GeneratedMesh& mesh) {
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
        AddFlatFace(mesh, c[0], c[1], c[2], centre, -1 - q, st1, false);
        AddFlatFace(mesh, c[2], c[3], c[0], centre, -1 - q, st2, false);
    }
}

// Where the projection changes direction the rock is cut in: the points along that line
// sink into the wall and turn from the light, so the change of texture lies at the
// bottom of a dark joint, as the joints between the blocks of the rock do. Marks those
// points in onJoint.
std::vector<bool> JointPoints(const IndexedMesh& walls, const std::vector<int>& axes) {
    std::vector<int> vertexAxis(walls.positions.size(), -1);
    std::vector<bool> onJoint(walls.positions.size(), false);
    for (size_t f = 0; f < walls.triangles.size(); ++f)
        for (int k : walls.triangles[f]) {
            if (vertexAxis[k] >= 0 && vertexAxis[k] != axes[f])
                onJoint[k] = true;
            vertexAxis[k] = axes[f];
        }
    return onJoint;
}

// Sinks the joint points into the walls, each no deeper than its faces allow: where
// sinking a point would tip a face over or turn it far from where it faced, that point
// sinks less. Returns how deep each point sank.
std::vector<double> CutJoints(IndexedMesh& walls, const std::vector<Vec3>& normals,
                              const std::vector<bool>& onJoint, const std::vector<bool>& onShell) {
    const std::vector<Vec3> uncut = walls.positions;
    std::vector<double> depth(walls.positions.size(), 0.0);
    for (size_t i = 0; i < depth.size(); ++i)
        depth[i] = onJoint[i] ? (onShell[i] ? kShellJointDepth : kJointDepth) : 0.0;
    auto faceNormal = [](const std::vector<Vec3>& at, const std::array<int, 3>& tri) {
        return Cross(at[tri[1]] - at[tri[0]], at[tri[2]] - at[tri[0]]);
    };
    std::vector<Vec3> flightEyes;
    for (const ViewPoint& v : FlightViewPoints())
        flightEyes.push_back(v.eye);
    for (bool tipped = true; tipped;) {
        for (size_t i = 0; i < depth.size(); ++i)
            walls.positions[i] = uncut[i] - Normalize(normals[i]) * depth[i];
        tipped = false;
        for (const auto& tri : walls.triangles) {
            Vec3 before = faceNormal(uncut, tri), after = faceNormal(walls.positions, tri);
            if (depth[tri[0]] + depth[tri[1]] + depth[tri[2]] == 0.0)
                continue;
            bool turned = Dot(before, after) < 0.9 * Length(before) * Length(after);
            // Nor may a face that the viewer sees from the front turn its back on him.
            for (size_t e = 0; e < flightEyes.size() && !turned; ++e)
                turned = Dot(before, flightEyes[e] - uncut[tri[0]]) > 0 &&
                         Dot(after, flightEyes[e] - walls.positions[tri[0]]) <= 0;
            if (!turned)
                continue;
            for (int k : tri)
                depth[k] = depth[k] < 0.1 ? 0.0 : depth[k] * 0.5;
            tipped = true;
        }
    }
    return depth;
}

// Material 1: the rock walls, smooth, from table point wallBase on. rawWalls are the
// points where they lay before the bounds were stretched (the field and the flight are
// measured there).
void AddWallFaces(GeneratedMesh& mesh, IndexedMesh& walls, std::vector<Vec3> rawWalls, int wallBase,
                  const std::vector<bool>& onShell) {
    std::vector<Vec3> normals = VertexNormals(walls);
    std::vector<int> axes = ProjectionAxes(walls, normals);
    const std::vector<bool> onJoint = JointPoints(walls, axes);
    const std::vector<double> depth = CutJoints(walls, normals, onJoint, onShell);
    for (size_t i = 0; i < depth.size(); ++i) {
        rawWalls[i] = rawWalls[i] - Normalize(normals[i]) * depth[i];
        mesh.SetVertex(wallBase + static_cast<int>(i), walls.positions[i]);
    }
    normals = VertexNormals(walls);
    for (size_t i = 0; i < normals.size(); ++i)
        normals[i] = onShell[i] ? Normalize(normals[i] + Vec3{0, 0.3, 0})
                                : ShapedWallNormal(rawWalls[i], normals[i], onJoint[i] ? kJointShade : 1.0);
    size_t face = 0;
    for (const auto& tri : walls.triangles) {
        Vec3 p[3] = {walls.positions[tri[0]], walls.positions[tri[1]], walls.positions[tri[2]]};
        double st[3][2];
        ProjectFace(p, axes[face++], onShell[tri[0]] ? kShellTile : kRockTile, st);
        int v[3], n[3], t[3];
        for (int k = 0; k < 3; ++k) {
            v[k] = wallBase + tri[k];
            n[k] = mesh.Normal(normals[tri[k]], v[k]);
            t[k] = mesh.TexCoord(st[k][0], st[k][1], 0);
        }
        mesh.AddFace(v, n, t);
    }
}

// Material 2: crystals with hard edges. `group` numbers the normals that no other face
// shares.
void AddCrystalFaces(GeneratedMesh& mesh, const PropMesh& pm, int64_t& group) {
    mesh.UseMaterial(2);
    int tip = pm.first + pm.ring, base = tip + 1;
    Vec3 axisFrom = mesh.Vertex(base);
    Vec3 axis = Normalize(mesh.Vertex(tip) - axisFrom);
    auto onAxis = [&](Vec3 p) { return axisFrom + axis * Dot(p - axisFrom, axis); };
    for (int k = 0; k < pm.ring; ++k) {
        int a = pm.first + k, b = pm.first + (k + 1) % pm.ring;
        Vec3 inside = onAxis(mesh.Vertex(a));
        double up[3][2] = {{0, 0}, {1, 0}, {0.5, 1}};
        AddFlatFace(mesh, a, b, tip, inside, ++group, up, true);
        double down[3][2] = {{1, 1}, {0, 1}, {0.5, 0}};
        AddFlatFace(mesh, b, a, base, inside, ++group, down, true);
    }
}

// Material 3: the dripstones, smooth all over: each corner's normal is the average of
// the faces around it, shaped like the walls' so that a stone far from the flight sinks
// into the dark with the rock it grows from. The picture wraps once around the stone and
// runs from root to tip.
void AddDripstoneFaces(GeneratedMesh& mesh, const PropMesh& pm) {
    mesh.UseMaterial(3);
    const int tip = pm.first + pm.ring * pm.rings;
    Vec3 root{};
    for (int k = 0; k < pm.ring; ++k)
        root += mesh.Vertex(pm.first + k) * (1.0 / pm.ring);
    const Vec3 axis = Normalize(mesh.Vertex(tip) - root);
    auto corner = [&](int r, int k) { return pm.first + r * pm.ring + (k % pm.ring); };
    // Faces as (vertex, s, t) corners. The rings all run the same way round, so one winding
    // serves the whole stone: the one that faces away from the axis over all its faces
    // (a single face of an uneven stone may lean the other way).
    struct Corner {
        int vertex;
        double s, t;
    };
    std::vector<std::array<Corner, 3>> faces;
    double outwardness = 0.0;
    auto add = [&](Corner a, Corner b, Corner c) {
        Vec3 pa = mesh.Vertex(a.vertex), pb = mesh.Vertex(b.vertex), pc = mesh.Vertex(c.vertex);
        Vec3 centre = (pa + pb + pc) * (1.0 / 3.0);
        Vec3 outward = centre - (root + axis * Dot(centre - root, axis));
        outwardness += Dot(Cross(pb - pa, pc - pa), outward);
        faces.push_back({a, b, c});
    };
    const double bandT = 1.0 / pm.rings;
    for (int r = 0; r + 1 < pm.rings; ++r)
        for (int k = 0; k < pm.ring; ++k) {
            double s0 = double(k) / pm.ring, s1 = double(k + 1) / pm.ring;
            Corner a{corner(r, k), s0, r * bandT}, b{corner(r, k + 1), s1, r * bandT};
            Corner c{corner(r + 1, k + 1), s1, (r + 1) * bandT}, d{corner(r + 1, k), s0, (r + 1) * bandT};
            add(a, b, c);
            add(c, d, a);
        }
    const int last = pm.rings - 1;
    for (int k = 0; k < pm.ring; ++k) {
        double s0 = double(k) / pm.ring, s1 = double(k + 1) / pm.ring;
        add({corner(last, k), s0, last * bandT}, {corner(last, k + 1), s1, last * bandT},
            {tip, 0.5 * (s0 + s1), 1.0});
    }
    if (outwardness < 0)
        for (auto& f : faces)
            std::swap(f[1], f[2]);
    std::map<int, Vec3> smooth;
    for (const auto& f : faces) {
        Vec3 n = Cross(mesh.Vertex(f[1].vertex) - mesh.Vertex(f[0].vertex),
                       mesh.Vertex(f[2].vertex) - mesh.Vertex(f[0].vertex));
        for (const Corner& c : f)
            smooth[c.vertex] += n;
    }
    for (const auto& f : faces) {
        int v[3], n[3], t[3];
        for (int k = 0; k < 3; ++k) {
            v[k] = f[k].vertex;
            n[k] = mesh.Normal(ShapedWallNormal(mesh.Vertex(v[k]), Normalize(smooth[v[k]]), 1.0), v[k]);
            t[k] = mesh.TexCoord(f[k].s, f[k].t, 0);
        }
        mesh.AddFace(v, n, t);
    }
}

} // namespace

GeneratedMesh BuildCaveMesh() {
    std::vector<bool> onShell;
    IndexedMesh walls = JoinWalls(CavePassages(), RockShell(), onShell);
    const std::vector<Vec3> rawWalls = walls.positions;
    const FallenBlock block;
    const CaveDetails details = PlaceDetails();

    // Every point in table order: the block's corners (0..3 bottom, in the order the first
    // face needs, 4..7 top), the walls, the crystals and the dripstones.
    GeneratedMesh mesh;
    for (int slot : kCaveMaterialSlots)
        mesh.AddMaterial(static_cast<uint32_t>(slot));
    const double bottom[4][2] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
    for (auto& c : bottom)
        mesh.AddVertex(block.Corner(c[0], 0, c[1]));
    for (auto& c : bottom)
        mesh.AddVertex(block.Corner(c[0], 1, c[1]));
    const int wallBase = static_cast<int>(mesh.vertices.size());
    for (Vec3 p : walls.positions)
        mesh.AddVertex(p);
    std::vector<PropMesh> propMeshes;
    for (size_t i = 0; i < details.crystals.size(); ++i)
        propMeshes.push_back(AddCrystalVertices(mesh, details.crystals[i], 0.3 * i));
    for (int i = 0; i < kDripstoneCount; ++i)
        propMeshes.push_back(
            AddDripstoneVertices(mesh, details.dripstones[i], i < kKnobblyCount ? kKnobbly : kSlim, i));

    StretchBounds(mesh);
    for (size_t i = 0; i < walls.positions.size(); ++i)
        walls.positions[i] = mesh.Vertex(wallBase + static_cast<int>(i));

    mesh.UseMaterial(0);
    AddBlockFaces(mesh);
    mesh.UseMaterial(1);
    AddWallFaces(mesh, walls, rawWalls, wallBase, onShell);
    int64_t group = 1000000;
    for (const PropMesh& pm : propMeshes) {
        if (pm.doublePyramid)
            AddCrystalFaces(mesh, pm, group);
        else
            AddDripstoneFaces(mesh, pm);
    }
    if (mesh.FaceCount() != kBlockFaces + kWallFaces + kCrystalFaces + kDripstoneFaces)
        throw std::runtime_error("cave face count");
    return mesh;
}
