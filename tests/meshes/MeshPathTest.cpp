// The meshes seen from their camera paths: that the generator's shots are the scenes' key
// tables paired as the camera flies them, the clearance between every shot's eye line and
// every triangle, which side of the surfaces the camera sees, how much of the view each
// mesh fills, and that the generator makes the compiled tables, the same every run.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "CameraShots.h"
#include "DemoMeshes.h"
#include "MeshGeometry.h"
#include "TableWriter.h"
#include "resources/MeshTables.h"
#include "scenes/CameraPaths.h"

namespace {

using Tri = std::array<Vec3, 3>;

std::vector<Tri> Triangles(const MeshTables& m) {
    std::vector<Tri> out;
    for (int f = 0; f < m.faceCount; ++f) {
        Tri t;
        for (int k = 0; k < 3; ++k) {
            const MeshVec3& v = m.vertices[m.faces[f].vertex[k]];
            t[k] = {v.x, v.y, v.z};
        }
        out.push_back(t);
    }
    return out;
}

// The generator's shots are the scenes' key tables paired as the camera flies them:
// keys 2j and 2j+1 make shot j, the first key holds the length, the second none. An odd
// key or a length on the wrong key would leave the meshes shaped around another path.
struct KeyTableCase {
    const char* name;
    const CameraKey* keys;
    int count;
    const std::vector<CameraShot>& (*shots)();
    size_t shotCount;
};

class EachKeyTable : public ::testing::TestWithParam<KeyTableCase> {};

TEST_P(EachKeyTable, PairsIntoTheShotsTheMeshesAreShapedAround) {
    const KeyTableCase& c = GetParam();
    ASSERT_EQ(c.count % 2, 0) << "keys come in pairs";
    const auto& shots = c.shots();
    ASSERT_EQ(shots.size(), c.shotCount);
    ASSERT_EQ(shots.size() * 2, static_cast<size_t>(c.count));
    for (size_t s = 0; s < shots.size(); ++s) {
        const CameraKey& first = c.keys[2 * s];
        const CameraKey& second = c.keys[2 * s + 1];
        EXPECT_GT(first.shotLength, 0) << "shot " << s + 1;
        EXPECT_EQ(second.shotLength, 0) << "shot " << s + 1;
        EXPECT_EQ(shots[s].lengthMs, first.shotLength) << "shot " << s + 1;
        const Vec3 got[4] = {shots[s].eye0, shots[s].center0, shots[s].eye1, shots[s].center1};
        const double* want[4] = {first.eye, first.center, second.eye, second.center};
        for (int r = 0; r < 4; ++r) {
            EXPECT_EQ(got[r].x, want[r][0]) << "shot " << s + 1 << " row " << r;
            EXPECT_EQ(got[r].y, want[r][1]) << "shot " << s + 1 << " row " << r;
            EXPECT_EQ(got[r].z, want[r][2]) << "shot " << s + 1 << " row " << r;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, EachKeyTable,
    ::testing::Values(KeyTableCase{"mountains", kScene1Path, kScene1KeyCount, MountainShots, 5},
                      KeyTableCase{"cave", kScene4Path, kScene4KeyCount, CaveShots, 4},
                      KeyTableCase{"space", kScene5Path, kScene5KeyCount, SpaceShots, 4}),
    [](const auto& info) { return std::string(info.param.name); });

double Clearance(const std::vector<Tri>& tris, const CameraShot& shot) {
    double best = 1e9;
    for (const Tri& t : tris)
        best = std::min(best, SegmentTriangleDistance(shot.eye0, shot.eye1, t[0], t[1], t[2]));
    return best;
}

struct PathCase {
    const char* name;
    const MeshTables* mesh;
    const std::vector<CameraShot>& (*shots)();
    double minClearance;
};

class EachPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(EachPath, EveryShotKeepsItsClearance) {
    const PathCase& c = GetParam();
    std::vector<Tri> tris = Triangles(*c.mesh);
    const auto& shots = c.shots();
    for (size_t s = 0; s < shots.size(); ++s) {
        double clearance = Clearance(tris, shots[s]);
        EXPECT_GE(clearance, c.minClearance) << "shot " << s + 1;
        std::printf("%s shot %zu: clearance %.2f\n", c.name, s + 1, clearance);
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, EachPath,
                         ::testing::Values(PathCase{"mountains", &bergeMesh, MountainShots, 0.5},
                                           PathCase{"cave", &caveMesh, CaveShots, 3.0},
                                           PathCase{"space", &spaceMesh, SpaceShots, 1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MountainPath, CameraStaysHalfAUnitAboveTheGround) {
    // Straight down from the eye: the height over the terrain directly below.
    std::vector<Tri> tris = Triangles(bergeMesh);
    for (const CameraShot& shot : MountainShots())
        for (int i = 0; i <= 50; ++i) {
            Vec3 eye = ShotEye(shot, i / 50.0);
            double below = 1e9;
            for (const Tri& t : tris) {
                double d = RayTriangle(eye, {0, -1, 0}, t[0], t[1], t[2]);
                if (d >= 0)
                    below = std::min(below, d);
            }
            EXPECT_GE(below, 0.5) << "at (" << eye.x << ", " << eye.z << ")";
        }
}

// What a grid of view rays meets from one camera position.
struct ViewSample {
    int rays = 0, hits = 0, backHits = 0, landAboveWater = 0, topRowMisses = 0;
    long firstBackFace = -1;
};

std::ostream& operator<<(std::ostream& out, const ViewSample& v) {
    return out << v.hits << " of " << v.rays << " rays hit, " << v.backHits << " on a back face, "
               << v.landAboveWater << " on land above the water, " << v.topRowMisses
               << " of the top row miss, first back face " << v.firstBackFace;
}

ViewSample Look(const std::vector<Tri>& tris, Vec3 eye, Vec3 dir) {
    Vec3 right = Normalize(Cross(dir, {0, 1, 0}));
    Vec3 up = Cross(right, dir);
    const double tanY = std::tan(kFieldOfViewDegrees * 0.5 * kPi / 180), tanX = tanY * 4.0 / 3.0;
    const int nx = 12, ny = 9;
    ViewSample v;
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            double sx = (2.0 * (i + 0.5) / nx - 1) * tanX, sy = (1 - 2.0 * (j + 0.5) / ny) * tanY;
            Vec3 ray = Normalize(dir + right * sx + up * sy);
            double nearest = 1e9;
            const Tri* hit = nullptr;
            for (const Tri& t : tris) {
                double d = RayTriangle(eye, ray, t[0], t[1], t[2]);
                if (d > kNearPlane && d < nearest) {
                    nearest = d;
                    hit = &t;
                }
            }
            ++v.rays;
            if (!hit || nearest > kFarPlane) {
                v.topRowMisses += j == 0;
                continue;
            }
            ++v.hits;
            Vec3 n = Cross((*hit)[1] - (*hit)[0], (*hit)[2] - (*hit)[0]);
            if (Dot(n, ray) > 0 && v.backHits++ == 0)
                v.firstBackFace = hit - tris.data();
            v.landAboveWater += (eye + ray * nearest).y > -2.1;
        }
    return v;
}

TEST(CavePath, TheCameraSeesOnlyTheInsideOfTheCaveAndItsWallsFillTheView) {
    std::vector<Tri> tris = Triangles(caveMesh);
    const auto& shots = CaveShots();
    for (size_t s = 0; s < shots.size(); ++s)
        for (double t : {0.0, 0.5, 1.0}) {
            ViewSample v = Look(tris, ShotEye(shots[s], t), ShotDirection(shots[s], t));
            EXPECT_EQ(v.hits, v.rays) << "shot " << s + 1 << " at " << t << ": " << v;
            EXPECT_EQ(v.backHits, 0) << "shot " << s + 1 << " at " << t << ": " << v;
        }
}

TEST(CavePath, SurgesAlongTheLineOfSightStayInsideTheCave) {
    struct Surge {
        int shot;
        double t, reach;
    };
    // The first surge swings 30 units each way near the end of the first shot, the second
    // 7.5 units around the cut from the third shot to the fourth; the pull-back begins
    // 20 units behind the end of the fourth.
    const Surge surges[] = {{0, 0.83, 30}, {0, 0.9, 30},  {0, 0.98, 30},
                            {2, 1.0, 7.5}, {3, 0.0, 7.5}, {3, 1.0, 20}};
    std::vector<Tri> tris = Triangles(caveMesh);
    for (const Surge& s : surges)
        for (double d : {-s.reach, s.reach}) {
            if (s.shot == 3 && s.t == 1.0 && d > 0)
                continue;
            const CameraShot& shot = CaveShots()[s.shot];
            Vec3 dir = ShotDirection(shot, s.t);
            ViewSample v = Look(tris, ShotEye(shot, s.t) + dir * d, dir);
            EXPECT_EQ(v.hits, v.rays) << "shot " << s.shot + 1 << " moved " << d << ": " << v;
            EXPECT_EQ(v.backHits, 0) << "shot " << s.shot + 1 << " moved " << d << ": " << v;
        }
}

// The viewer of a cave shot at fraction t, moved in eye space (up, and back along the
// line of sight) as the jolt and the pull-back move it.
Vec3 MovedEye(const CameraShot& shot, double t, double up, double back) {
    const Vec3 dir = ShotDirection(shot, t);
    const Vec3 upward = Cross(Normalize(Cross(dir, {0, 1, 0})), dir);
    return ShotEye(shot, t) + upward * up - dir * back;
}

// The jolt throws the view up by as much as 60 units two thirds into the second shot, at a
// place along the shot that depends on the display's frame rate: at every point of its
// reach, on a clock that keeps demo time and on a 60 Hz display's, the viewer stays clear
// of the rock and sees the cave's inside all round, never the inside of a wall.
TEST(CavePath, TheJoltStaysInsideTheCaveOnEveryShotClock) {
    std::vector<Tri> tris = Triangles(caveMesh);
    for (double rate : {kExactShotClock, kSixtyHertzShotClock})
        for (double ms = 0.0; ms <= kJoltMs; ms += 16.0) {
            JoltedView j = CaveJoltView(rate, ms);
            double clearance = 1e9;
            for (const Tri& t : tris)
                clearance = std::min(clearance, SegmentTriangleDistance(j.eye, j.eye, t[0], t[1], t[2]));
            EXPECT_GE(clearance, 3.0) << "clock " << rate << " at " << ms << " ms, risen " << j.lift;
            ViewSample v = Look(tris, j.eye, j.direction);
            EXPECT_EQ(v.hits, v.rays) << "clock " << rate << " at " << ms << " ms: " << v;
            EXPECT_EQ(v.backHits, 0) << "clock " << rate << " at " << ms << " ms: " << v;
            // Straight ahead the cave goes on: no wall filling the view at arm's length, and
            // thrown high up the shaft, a gallery that leads on into the dark.
            double ahead = 1e9;
            for (const Tri& t : tris) {
                double d = RayTriangle(j.eye, j.direction, t[0], t[1], t[2]);
                if (d > kNearPlane)
                    ahead = std::min(ahead, d);
            }
            EXPECT_GE(ahead, j.lift > 15.0 ? 45.0 : 18.0)
                << "clock " << rate << " at " << ms << " ms, risen " << j.lift;
        }
}

// Halfway through the third shot the view swings round from ahead to behind, past the
// chamber's east wall: on every shot clock it looks into a gallery, not at rock close by,
// until it has turned to the way behind.
TEST(CavePath, TheThirdShotTurnsPastGalleriesNotAWall) {
    std::vector<Tri> tris = Triangles(caveMesh);
    const CameraShot& third = CaveShots()[2];
    for (double t : {0.44, 0.48, 0.52, 0.56, 0.60, 0.64, 0.68, 0.72}) {
        const Vec3 eye = ShotEye(third, t), dir = ShotDirection(third, t);
        double ahead = 1e9;
        for (const Tri& tri : tris) {
            double d = RayTriangle(eye, dir, tri[0], tri[1], tri[2]);
            if (d > kNearPlane)
                ahead = std::min(ahead, d);
        }
        EXPECT_GE(ahead, 35.0) << "shot 3 at " << t;
    }
}

// The pull-back draws the view back up to 180 units (two windows overlap at their
// bounds). While the fourth shot still runs, that stays inside the cave; once the path
// has started again with the first shot, the view leaves the rock and sees its outside:
// rock filling the view, never the inside of a passage through a missing wall.
TEST(CavePath, ThePullBackSeesRockOnEverySide) {
    std::vector<Tri> tris = Triangles(caveMesh);
    const CameraShot& last = CaveShots()[3];
    for (double t : {0.93, 1.0})
        for (double back : {40.0, 80.0, 120.0, 180.0}) {
            ViewSample v = Look(tris, MovedEye(last, t, 0, back), ShotDirection(last, t));
            EXPECT_EQ(v.hits, v.rays) << "shot 4 at " << t << " back " << back << ": " << v;
            EXPECT_EQ(v.backHits, 0) << "shot 4 at " << t << " back " << back << ": " << v;
        }
    const CameraShot& first = CaveShots()[0];
    for (double t : {0.0, 0.05})
        for (double back : {80.0, 120.0, 180.0}) {
            ViewSample v = Look(tris, MovedEye(first, t, 0, back), ShotDirection(first, t));
            EXPECT_GE(v.hits, v.rays * 3 / 4) << "shot 1 at " << t << " back " << back << ": " << v;
            EXPECT_EQ(v.backHits, 0) << "shot 1 at " << t << " back " << back << ": " << v;
        }
}

TEST(SpacePath, TheStructureFillsPartOfEveryViewAndShowsItsOutside) {
    std::vector<Tri> tris = Triangles(spaceMesh);
    const auto& shots = SpaceShots();
    for (size_t s = 0; s < shots.size(); ++s)
        for (double t : {0.0, 1.0}) {
            ViewSample v = Look(tris, ShotEye(shots[s], t), ShotDirection(shots[s], t));
            EXPECT_GE(v.hits, v.rays / 5) << "shot " << s + 1 << " at " << t << ": " << v;
            EXPECT_EQ(v.backHits, 0) << "shot " << s + 1 << " at " << t << ": " << v;
        }
}

TEST(MountainPath, EveryShotShowsHillsAgainstTheSky) {
    std::vector<Tri> tris = Triangles(bergeMesh);
    const auto& shots = MountainShots();
    for (size_t s = 0; s < shots.size(); ++s)
        for (double t : {0.0, 1.0}) {
            ViewSample v = Look(tris, ShotEye(shots[s], t), ShotDirection(shots[s], t));
            EXPECT_GE(v.landAboveWater, 4) << "shot " << s + 1 << " at " << t << ": " << v;
            EXPECT_GT(v.topRowMisses, 0) << "shot " << s + 1 << " at " << t << ": " << v;
            EXPECT_EQ(v.backHits, 0) << "shot " << s + 1 << " at " << t << ": " << v;
        }
}

template <typename Row> bool SameRows(const std::vector<Row>& generated, const Row* compiled, int count) {
    return static_cast<int>(generated.size()) == count &&
           std::memcmp(generated.data(), compiled, sizeof(Row) * generated.size()) == 0;
}

bool SameFaces(const std::vector<MeshFace>& generated, const MeshFace* compiled, int count) {
    if (static_cast<int>(generated.size()) != count)
        return false;
    for (int i = 0; i < count; ++i)
        for (int k = 0; k < 3; ++k)
            if (generated[i].vertex[k] != compiled[i].vertex[k] ||
                generated[i].normal[k] != compiled[i].normal[k] ||
                generated[i].texCoord[k] != compiled[i].texCoord[k])
                return false;
    return true;
}

TEST(MeshGenerator, IsDeterministicAndMadeTheCompiledTables) {
    DemoMeshes first = BuildDemoMeshes();
    DemoMeshes second = BuildDemoMeshes();
    EXPECT_EQ(WriteMeshTables(first.berge, first.cave, first.space),
              WriteMeshTables(second.berge, second.cave, second.space));
    const std::pair<const GeneratedMesh*, const MeshTables*> pairs[] = {
        {&first.berge, &bergeMesh}, {&first.cave, &caveMesh}, {&first.space, &spaceMesh}};
    for (auto [generated, compiled] : pairs) {
        EXPECT_TRUE(SameFaces(generated->faces, compiled->faces, compiled->faceCount));
        EXPECT_TRUE(SameRows(generated->vertices, compiled->vertices, compiled->vertexCount));
        EXPECT_TRUE(SameRows(generated->normals, compiled->normals, compiled->normalCount));
        EXPECT_TRUE(SameRows(generated->texCoords, compiled->texCoords, compiled->texCoordCount));
    }
}

} // namespace
