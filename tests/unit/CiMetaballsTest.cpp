// The metaballs: the marching-cubes tables against the published entries and against
// the corner numbering, the surface bit for bit against a cube-by-cube reference, the
// vertices on the iso-surface, the normals pointing out, and the edge cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "scene/CiMetaballs.h"
#include "scene/MarchingCubesTables.h"

namespace {

struct Emitted {
    float normal[3];
    float vertex[3];
};

void Collect(void* context, const float normal[3], const float vertex[3]) {
    Emitted e;
    std::memcpy(e.normal, normal, sizeof e.normal);
    std::memcpy(e.vertex, vertex, sizeof e.vertex);
    static_cast<std::vector<Emitted>*>(context)->push_back(e);
}

std::vector<Emitted> Surface(CiMetaballs& balls) {
    std::vector<Emitted> out;
    balls.Polygonise(Collect, &out);
    return out;
}

// The surface as FillArrays lays it into the arrays Draw hands to OpenGL, corner by
// corner through the indices. Every stored vertex is used, and a vertex shared by
// neighbouring triangles is stored once: far fewer vertices than corners.
std::vector<Emitted> ArraySurface(CiMetaballs& balls) {
    const int count = balls.FillArrays();
    static_assert(sizeof(Emitted) == CiMetaballs::kFloatsPerVertex * sizeof(float));
    std::vector<Emitted> out(static_cast<size_t>(count));
    std::vector<bool> used(static_cast<size_t>(count), false);
    uint32_t stored = 0;
    for (int n = 0; n < count; ++n) {
        const uint32_t index = balls.indexArray()[n];
        EXPECT_LT(index, static_cast<uint32_t>(count));
        if (index >= static_cast<uint32_t>(count))
            return {};
        used[index] = true;
        stored = std::max(stored, index + 1);
        std::memcpy(&out[n], balls.vertexArray() + index * CiMetaballs::kFloatsPerVertex, sizeof(Emitted));
    }
    EXPECT_EQ(std::count(used.begin(), used.end(), true), static_cast<long>(stored));
    if (count > 100) {
        EXPECT_LT(stored, static_cast<uint32_t>(count) / 2);
    }
    return out;
}

// The field and the cube-by-cube marching cubes, written out plainly.
double ReferenceField(const float balls[5][3], float x, float y, float z) {
    double sum = 0.0;
    for (int b = 0; b < 5; ++b) {
        double dx = (double)x - (double)balls[b][0];
        double dy = (double)y - (double)balls[b][1];
        double dz = (double)z - (double)balls[b][2];
        sum += 1.0 / (dx * dx + dy * dy + dz * dz);
    }
    return sum;
}

void ReferenceNormal(const float balls[5][3], const float p[3], float n[3]) {
    const double h = 0.01;
    n[0] = (float)(ReferenceField(balls, (float)(p[0] - h), p[1], p[2]) -
                   ReferenceField(balls, (float)(p[0] + h), p[1], p[2]));
    n[1] = (float)(ReferenceField(balls, p[0], (float)(p[1] - h), p[2]) -
                   ReferenceField(balls, p[0], (float)(p[1] + h), p[2]));
    n[2] = (float)(ReferenceField(balls, p[0], p[1], (float)(p[2] - h)) -
                   ReferenceField(balls, p[0], p[1], (float)(p[2] + h)));
    float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (length != 0.0f) {
        float inverse = 1.0f / length;
        for (int a = 0; a < 3; ++a)
            n[a] *= inverse;
    }
}

std::vector<Emitted> ReferenceSurface(const CiMetaballs& m) {
    static const int offsets[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                      {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    static const int edges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                     {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    static const float directions[12][3] = {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0},
                                            {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0},
                                            {0, 0, 1}, {0, 0, 1}, {0, 0, 1},  {0, 0, 1}};
    std::vector<Emitted> out;
    const float s = m.cellSize;
    for (int i = 0; i < m.gridSize; ++i)
        for (int j = 0; j < m.gridSize; ++j)
            for (int k = 0; k < m.gridSize; ++k) {
                float origin[3] = {i * s, j * s, k * s};
                float v[8];
                int pattern = 0;
                for (int q = 0; q < 8; ++q) {
                    v[q] =
                        (float)ReferenceField(m.balls, origin[0] + s * offsets[q][0],
                                              origin[1] + s * offsets[q][1], origin[2] + s * offsets[q][2]);
                    if (v[q] <= m.threshold || std::isnan(v[q]))
                        pattern |= 1 << q;
                }
                if (kEdgeTable[pattern] == 0)
                    continue;
                float vertex[12][3], normal[12][3];
                for (int e = 0; e < 12; ++e) {
                    if (!(kEdgeTable[pattern] & (1 << e)))
                        continue;
                    int c0 = edges[e][0], c1 = edges[e][1];
                    float t = v[c1] - v[c0] == 0.0f ? 0.5f : (m.threshold - v[c0]) / (v[c1] - v[c0]);
                    if (std::isinf(v[c0]) || std::isinf(v[c1]))
                        t = std::isinf(v[c0]) ? 0.0f : 1.0f; // the vertex on the infinite corner
                    for (int a = 0; a < 3; ++a)
                        vertex[e][a] = origin[a] + s * ((float)offsets[c0][a] + t * directions[e][a]);
                    ReferenceNormal(m.balls, vertex[e], normal[e]);
                }
                for (int n = 0; n < 15 && kTriangleTable[pattern][n] != -1; ++n) {
                    Emitted em;
                    std::memcpy(em.normal, normal[kTriangleTable[pattern][n]], sizeof em.normal);
                    std::memcpy(em.vertex, vertex[kTriangleTable[pattern][n]], sizeof em.vertex);
                    out.push_back(em);
                }
            }
    return out;
}

void ExpectBitIdentical(const std::vector<Emitted>& a, const std::vector<Emitted>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t n = 0; n < a.size(); ++n)
        ASSERT_EQ(std::memcmp(&a[n], &b[n], sizeof(Emitted)), 0) << "vertex " << n;
}

TEST(MarchingCubesTables, MatchThePublishedEntries) {
    const int firstEdges[6] = {0x0, 0x109, 0x203, 0x30a, 0x406, 0x50f};
    for (int p = 0; p < 6; ++p)
        EXPECT_EQ(kEdgeTable[p], firstEdges[p]);
    const std::vector<std::pair<int, std::vector<int>>> rows = {
        {0, {}}, {1, {0, 8, 3}}, {3, {1, 8, 3, 9, 8, 1}}, {16, {4, 7, 8}}, {254, {0, 3, 8}}, {255, {}}};
    for (const auto& [pattern, row] : rows) {
        for (size_t n = 0; n < row.size(); ++n)
            EXPECT_EQ(kTriangleTable[pattern][n], row[n]) << "row " << pattern;
        EXPECT_EQ(kTriangleTable[pattern][row.size()], -1) << "row " << pattern;
    }
}

// Edge e is cut exactly when its two corners lie on different sides; every triangle
// uses only cut edges, every cut edge is used, and inside a cube every triangle side
// is either on a cube face (used once) or shared with one other triangle in the
// opposite direction, so each row closes into a consistently wound surface.
TEST(MarchingCubesTables, AgreeWithTheCornerNumberingAndCloseTheSurface) {
    for (int p = 0; p < 256; ++p) {
        int cut = 0;
        for (int e = 0; e < 12; ++e)
            if (((p >> kEdgeCorners[e][0]) & 1) != ((p >> kEdgeCorners[e][1]) & 1))
                cut |= 1 << e;
        EXPECT_EQ(kEdgeTable[p], cut) << "pattern " << p;

        int used = 0;
        int n = 0;
        std::map<std::pair<int, int>, int> sides;
        for (; n < 16 && kTriangleTable[p][n] != -1; n += 3) {
            for (int c = 0; c < 3; ++c) {
                const int e = kTriangleTable[p][n + c];
                ASSERT_TRUE(e >= 0 && e < 12);
                EXPECT_TRUE(cut & (1 << e)) << "pattern " << p << " uses uncut edge " << e;
                used |= 1 << e;
                sides[{e, kTriangleTable[p][n + (c + 1) % 3]}] += 1;
            }
        }
        EXPECT_EQ(n % 3, 0);
        EXPECT_LE(n, 15);
        EXPECT_EQ(used, cut) << "pattern " << p;
        for (const auto& [side, count] : sides) {
            EXPECT_EQ(count, 1) << "pattern " << p;
            // Two cut edges on one cube face: a boundary side. Otherwise the side is
            // inside the cube and its reverse must be there too.
            auto corners = [](int e) { return std::set<int>{kEdgeCorners[e][0], kEdgeCorners[e][1]}; };
            std::set<int> all = corners(side.first);
            for (int c : corners(side.second))
                all.insert(c);
            bool onFace = false;
            for (int axis = 0; axis < 3 && !onFace; ++axis)
                for (int value = 0; value < 2 && !onFace; ++value) {
                    bool every = true;
                    for (int c : all)
                        every = every && kCornerOffsets[c][axis] == value;
                    onFace = every;
                }
            if (!onFace) {
                EXPECT_EQ(sides.count({side.second, side.first}), 1u) << "pattern " << p;
            }
        }
    }
}

TEST(CiMetaballs, DefaultsAndMovePlacement) {
    CiMetaballs m;
    EXPECT_EQ(m.gridSize, 24);
    EXPECT_EQ(m.cellSize, 0.041666668f);
    EXPECT_EQ(m.threshold, 48.0f);
    m.Move(0.0f, 0.0f, 0.0f);
    for (auto& ball : m.balls)
        for (float c : ball)
            EXPECT_EQ(c, 0.5f);
    const float half = static_cast<float>(M_PI / 2);
    m.Move(half, -half, half); // P = 5/3, Q = 1/3, R = 5/3
    EXPECT_NEAR(m.balls[0][0], 5.0f / 6, 1e-6);
    EXPECT_NEAR(m.balls[0][1], 5.0f / 6, 1e-6);
    EXPECT_EQ(m.balls[0][2], 0.5f);
    EXPECT_NEAR(m.balls[1][1], 1.0f / 6, 1e-6);
    EXPECT_NEAR(m.balls[2][0], 5.0f / 6, 1e-6);
    EXPECT_NEAR(m.balls[3][0], 1.0f / 6, 1e-6);
    EXPECT_NEAR(m.balls[3][1], 5.0f / 6, 1e-6);
    EXPECT_NEAR(m.balls[4][1], 5.0f / 6, 1e-6);
}

class MetaballSurface : public ::testing::TestWithParam<std::vector<float>> {};

TEST_P(MetaballSurface, MatchesTheCubeByCubeReferenceBitForBit) {
    CiMetaballs shared;
    shared.Create();
    CiMetaballs plain; // no buffers: drawn cube by cube
    const auto& a = GetParam();
    shared.Move(a[0], a[1], a[2]);
    plain.Move(a[0], a[1], a[2]);
    const std::vector<Emitted> reference = ReferenceSurface(shared);
    ASSERT_GT(reference.size(), 100u);
    ExpectBitIdentical(Surface(shared), reference);
    ExpectBitIdentical(Surface(shared), reference); // a second frame reuses the buffers
    ExpectBitIdentical(ArraySurface(shared), reference);
    ExpectBitIdentical(ArraySurface(shared), reference);
    ExpectBitIdentical(Surface(plain), reference);
    EXPECT_EQ(plain.FillArrays(), 0); // no arrays: Draw sends it in immediate mode
}

INSTANTIATE_TEST_SUITE_P(BallPositions, MetaballSurface,
                         ::testing::Values(std::vector<float>{0.0f, 0.0f, 0.0f},
                                           std::vector<float>{0.3f, 1.1f, 2.0f},
                                           std::vector<float>{1.5707964f, -1.5707964f, 1.5707964f},
                                           std::vector<float>{4.4f, 0.7f, 5.9f},
                                           std::vector<float>{12.5f, 12.5f / 1.1f, 12.5f / 1.2f}));

// The wire form: every edge of every triangle is among the lines exactly once, in the
// direction its first triangle gives it, and no line is anything but a triangle's edge.
TEST(CiMetaballs, EdgesAreTheTrianglesEdgesEachOnce) {
    CiMetaballs m;
    m.Create();
    for (float a : {0.0f, 2.5f, 7.0f}) {
        m.Move(a, a * 0.9f, a * 1.3f);
        const int lines = m.FillEdges();
        const int corners = m.FillArrays();
        ASSERT_GT(corners, 300);
        std::map<std::pair<uint32_t, uint32_t>, std::pair<uint32_t, uint32_t>> first; // unordered -> as drawn
        for (int t = 0; t < corners; t += 3)
            for (int k = 0; k < 3; ++k) {
                const uint32_t p = m.indexArray()[t + k], q = m.indexArray()[t + (k + 1) % 3];
                first.emplace(std::minmax(p, q), std::make_pair(p, q));
            }
        ASSERT_EQ(static_cast<size_t>(lines), first.size());
        std::set<std::pair<uint32_t, uint32_t>> seen;
        for (int n = 0; n < lines; ++n) {
            const uint32_t p = m.lineArray()[2 * n], q = m.lineArray()[2 * n + 1];
            ASSERT_TRUE(seen.insert(std::minmax(p, q)).second) << "line " << n << " twice";
            const auto found = first.find(std::minmax(p, q));
            ASSERT_NE(found, first.end()) << "line " << n << " is no triangle's edge";
            EXPECT_EQ(found->second, std::make_pair(p, q)) << "line " << n << " reversed";
        }
    }
    CiMetaballs plain; // no arrays: no lines
    plain.Move(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(plain.FillEdges(), 0);
}

TEST(CiMetaballs, OtherGridsAndThresholdsMatchTheReference) {
    for (int grid : {7, 24, 31, 33}) { // 33: more lattice points a column than its inside bits hold
        CiMetaballs m;
        m.gridSize = grid;
        m.cellSize = 1.0f / grid;
        m.Create();
        m.Move(0.9f, 2.2f, 4.1f);
        m.threshold = grid == 7 ? 30.0f : 48.0f;
        ExpectBitIdentical(Surface(m), ReferenceSurface(m));
        ExpectBitIdentical(ArraySurface(m), ReferenceSurface(m));
        m.gridSize = 10; // changed after Create: drawn cube by cube, without the arrays
        m.cellSize = 0.1f;
        ExpectBitIdentical(Surface(m), ReferenceSurface(m));
        EXPECT_EQ(m.FillArrays(), 0);
    }
}

// The shared form passes over lattice columns whose bound of the field stays at or
// below the threshold. With every ball at the height of one lattice plane, a column's
// bound is exactly the value of its corner in that plane; with the threshold exactly
// on such a corner's value, and one step below and above it, a bound that came out
// even slightly low would drop the triangles around that corner.
TEST(CiMetaballs, ThresholdsOnACornerValueMatchTheReference) {
    CiMetaballs m;
    m.Create();
    const float s = m.cellSize;
    const float plane = 12 * s;
    const float centres[5][3] = {{9 * s, 9 * s, plane},
                                 {15 * s, 8 * s, plane},
                                 {12 * s, 14 * s, plane},
                                 {6.5f * s, 16 * s, plane},
                                 {17.5f * s, 16.5f * s, plane}};
    std::memcpy(m.balls, centres, sizeof centres);
    const int corners[][2] = {{12, 9}, {9, 12}, {4, 16}};
    for (const auto& corner : corners) {
        const float value = static_cast<float>(ReferenceField(m.balls, corner[0] * s, corner[1] * s, plane));
        for (float threshold : {value, std::nextafter(value, 0.0f), std::nextafter(value, 1e9f)}) {
            SCOPED_TRACE(testing::Message()
                         << "corner (" << corner[0] << ", " << corner[1] << ", 12) threshold " << threshold);
            m.threshold = threshold;
            const std::vector<Emitted> reference = ReferenceSurface(m);
            ASSERT_FALSE(reference.empty());
            ExpectBitIdentical(Surface(m), reference);
        }
    }
}

// Far apart, the surface is separate near-spheres of radius about 1/sqrt(48)
// (a little more where the other balls add to the field): every vertex lies near that
// distance from its ball, nearly on the iso-surface, and its
// unit normal points away from the ball.
TEST(CiMetaballs, SeparateBallsGiveSpheresWithOutwardNormals) {
    CiMetaballs m;
    m.Create();
    // Four balls on the corners of a tetrahedron, the fifth far outside the grid.
    const float centres[5][3] = {{0.17f, 0.17f, 0.17f},
                                 {0.83f, 0.83f, 0.17f},
                                 {0.83f, 0.17f, 0.83f},
                                 {0.17f, 0.83f, 0.83f},
                                 {50.0f, 50.0f, 50.0f}};
    std::memcpy(m.balls, centres, sizeof centres);
    const std::vector<Emitted> surface = Surface(m);
    ASSERT_EQ(surface.size() % 3, 0u);
    ASSERT_GT(surface.size(), 500u);
    // Each sphere's radius, with the other balls' field near it taken as constant.
    double radius[5];
    for (int b = 0; b < 5; ++b) {
        double others = 0.0;
        for (int o = 0; o < 5; ++o)
            if (o != b)
                others +=
                    1.0 / std::pow(std::hypot(centres[b][0] - centres[o][0], centres[b][1] - centres[o][1],
                                              centres[b][2] - centres[o][2]),
                                   2);
        radius[b] = 1.0 / std::sqrt(48.0 - others);
        EXPECT_NEAR(radius[b], 1.0 / std::sqrt(48.0), 0.025);
    }
    bool seen[5] = {};
    for (const Emitted& e : surface) {
        int nearest = 0;
        double best = 1e9;
        for (int b = 0; b < 5; ++b) {
            double d = std::hypot(e.vertex[0] - centres[b][0], e.vertex[1] - centres[b][1],
                                  e.vertex[2] - centres[b][2]);
            if (d < best)
                best = d, nearest = b;
        }
        seen[nearest] = true;
        EXPECT_NEAR(best, radius[nearest], 0.006);
        EXPECT_NEAR(ReferenceField(m.balls, e.vertex[0], e.vertex[1], e.vertex[2]), 48.0, 48.0 * 0.15);
        const double length = std::hypot(e.normal[0], e.normal[1], e.normal[2]);
        EXPECT_NEAR(length, 1.0, 1e-5);
        double outward = 0.0;
        for (int a = 0; a < 3; ++a)
            outward += e.normal[a] * (e.vertex[a] - centres[nearest][a]) / best;
        EXPECT_GT(outward, 0.95);
    }
    for (int b = 0; b < 4; ++b)
        EXPECT_TRUE(seen[b]);
    EXPECT_FALSE(seen[4]);
}

TEST(CiMetaballs, MergedBallsStayOnTheIsoSurface) {
    CiMetaballs m;
    m.Create();
    m.Move(0.4f, 0.2f, -0.3f);
    for (const Emitted& e : Surface(m)) {
        double f = ReferenceField(m.balls, e.vertex[0], e.vertex[1], e.vertex[2]);
        EXPECT_NEAR(f, 48.0, 48.0 * 0.15);
    }
}

// A cube with all corners outside, or all inside, emits nothing: balls out of reach
// leave the grid empty, and five balls on one point fill a solid core whose cubes
// are all inside (the centre sample is infinite and counts as inside).
TEST(CiMetaballs, EmptyAndFullCubesEmitNothing) {
    CiMetaballs far;
    far.Create();
    for (auto& ball : far.balls)
        ball[0] = ball[1] = ball[2] = 40.0f;
    EXPECT_TRUE(Surface(far).empty());

    CiMetaballs core;
    core.Create();
    core.Move(0.0f, 0.0f, 0.0f); // all five at (0.5, 0.5, 0.5), a grid point
    const std::vector<Emitted> surface = Surface(core);
    EXPECT_FALSE(surface.empty());
    for (const Emitted& e : surface)
        for (float c : e.vertex)
            EXPECT_TRUE(std::isfinite(c));
    ExpectBitIdentical(surface, ReferenceSurface(core));
}

// A corner exactly at the threshold is outside (its bit is set). (Two corners of a
// cut edge can never have equal values, since equal values fall on the same side.)
TEST(CiMetaballs, CornerAtThresholdCountsAsOutside) {
    CiMetaballs m;
    m.gridSize = 1;
    m.cellSize = 1.0f;
    for (auto& ball : m.balls)
        ball[0] = ball[1] = ball[2] = 100.0f;
    m.balls[0][0] = 0.0f;
    m.balls[0][1] = 0.0f;
    m.balls[0][2] = -1.0f; // nearest to corner 0, at distance 1
    m.threshold = static_cast<float>(ReferenceField(m.balls, 0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(Surface(m).empty()); // corner 0 at the threshold, the others below

    m.threshold = std::nextafter(m.threshold, 0.0f); // corner 0 now inside, alone
    const std::vector<Emitted> one = Surface(m);
    ASSERT_EQ(one.size(), 3u); // pattern 254, the row (0, 3, 8): on the x, y and z edges
    EXPECT_GT(one[0].vertex[0], 0.0f);
    EXPECT_EQ(one[0].vertex[1], 0.0f);
    EXPECT_EQ(one[1].vertex[0], 0.0f);
    EXPECT_EQ(one[1].vertex[2], 0.0f);
    EXPECT_EQ(one[2].vertex[0], 0.0f);
    EXPECT_EQ(one[2].vertex[1], 0.0f);
    ExpectBitIdentical(one, ReferenceSurface(m));
}

// A ball centre exactly on a grid point makes that corner's value infinite. With a
// threshold high enough that its neighbours are outside, the cut edges on both sides
// of that corner (as first corner on edges 0 and 8, as second corner on edge 3) put
// their vertex exactly on it, with finite normals: no NaN reaches OpenGL.
TEST(CiMetaballs, ACentreOnACornerPutsTheVertexOnThatCorner) {
    for (int grid : {1, 24}) {
        SCOPED_TRACE(grid);
        CiMetaballs m;
        m.gridSize = grid;
        m.cellSize = 1.0f / grid;
        if (grid == 24)
            m.Create(); // the shared-work path as well as the cube-by-cube one
        for (auto& ball : m.balls)
            ball[0] = ball[1] = ball[2] = 100.0f;
        m.balls[0][0] = m.balls[0][1] = m.balls[0][2] = 0.0f; // on corner 0 of the first cube
        m.threshold = 1.0e6f;
        const std::vector<Emitted> surface = Surface(m);
        ASSERT_EQ(surface.size(), 3u);
        for (const Emitted& e : surface)
            for (int a = 0; a < 3; ++a) {
                EXPECT_EQ(e.vertex[a], 0.0f);
                EXPECT_TRUE(std::isfinite(e.normal[a]));
            }
        ExpectBitIdentical(surface, ReferenceSurface(m));
    }
}

} // namespace
