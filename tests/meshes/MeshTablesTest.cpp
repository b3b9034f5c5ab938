// Checks of the compiled mesh tables: counts and table limits, bounds, texture ranges,
// materials, texture slots and runs, the fixed opening rows, index bounds, unit normals
// and the winding of the ground, and how far the cave's rock picture stretches.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "resources/MeshTables.h"
#include "resources/TextureSlots.h"

namespace {

// Compares the compiled mesh tables with numbers written out here, so a change in the checked
// values shows as a failed test. The rows of kMeshes are handed to the EachMesh tests, which work
// through the pointers and counts in MeshTables; the plain tests after them look at facts of one
// or two meshes. Loops over faces count their failures and check the count once, so a broken table
// gives one message and not thousands.
struct MeshCase {
    // Also becomes the last part of the test's name, so it must be unique in the table and hold
    // only letters, digits and underscores, or GoogleTest rejects it.
    const char* name;
    const MeshTables* mesh;
    int faces;
    float xMax, yMin, yMax, zMax; // x and z bounds are symmetric
    float sMax, tMax;
    int decimals; // of the y bounds
};

const MeshCase kMeshes[] = {
    {"mountains", &bergeMesh, 7600, 500.0f, -4.145f, 6.145f, 467.07f, 3.276f, 2.515f, 3},
    {"cave", &caveMesh, 13604, 178.912f, -77.782f, 77.782f, 250.0f, 1.988f, 1.731f, 3},
    {"space", &spaceMesh, 36199, 50.0f, -23.911f, 23.911f, 45.765f, 72.546f, 72.52f, 3},
};

class EachMesh : public ::testing::TestWithParam<MeshCase> {};

TEST_P(EachMesh, CountsFitTheSixteenBitIndices) {
    const MeshCase& c = GetParam();
    EXPECT_EQ(c.mesh->faceCount, c.faces);
    // 32768 entries is the most a signed 16-bit index can reach: the first is 0, the last 32767.
    for (int count : {c.mesh->vertexCount, c.mesh->normalCount, c.mesh->texCoordCount}) {
        EXPECT_GT(count, 0);
        EXPECT_LE(count, 32768);
    }
}

TEST_P(EachMesh, EveryIndexLiesInsideItsTable) {
    const MeshTables& m = *GetParam().mesh;
    int bad = 0;
    for (int f = 0; f < m.faceCount; ++f)
        for (int k = 0; k < 3; ++k) {
            const MeshFace& face = m.faces[f];
            // Each comparison adds 0 or 1. The test below zero matters because an index of 32768
            // squeezed into 16 signed bits comes back as -32768.
            bad += face.vertex[k] < 0 || face.vertex[k] >= m.vertexCount;
            bad += face.normal[k] < 0 || face.normal[k] >= m.normalCount;
            bad += face.texCoord[k] < 0 || face.texCoord[k] >= m.texCoordCount;
        }
    EXPECT_EQ(bad, 0);
}

TEST_P(EachMesh, BoundsMatchToTheGivenDecimals) {
    const MeshCase& c = GetParam();
    const MeshTables& m = *c.mesh;
    float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
    for (int v = 0; v < m.vertexCount; ++v) {
        const float p[3] = {m.vertices[v].x, m.vertices[v].y, m.vertices[v].z};
        for (int a = 0; a < 3; ++a) {
            lo[a] = std::min(lo[a], p[a]);
            hi[a] = std::max(hi[a], p[a]);
        }
    }
    // Half a unit of the third decimal, the rounding of the numbers in kMeshes: a mountain vertex
    // at y = -4.14523 lies 0.00023 from the listed -4.145 and passes.
    const float tolerance = 0.0005f;
    EXPECT_NEAR(lo[0], -c.xMax, tolerance);
    EXPECT_NEAR(hi[0], c.xMax, tolerance);
    EXPECT_NEAR(lo[1], c.yMin, tolerance);
    EXPECT_NEAR(hi[1], c.yMax, tolerance);
    EXPECT_NEAR(lo[2], -c.zMax, tolerance);
    EXPECT_NEAR(hi[2], c.zMax, tolerance);
}

TEST_P(EachMesh, TextureCoordinatesReachTheirRangeAndNoFurther) {
    const MeshCase& c = GetParam();
    const MeshTables& m = *c.mesh;
    float sMin = 1e9f, tMin = 1e9f, sMax = -1e9f, tMax = -1e9f;
    for (int i = 0; i < m.texCoordCount; ++i) {
        sMin = std::min(sMin, m.texCoords[i].s);
        tMin = std::min(tMin, m.texCoords[i].t);
        sMax = std::max(sMax, m.texCoords[i].s);
        tMax = std::max(tMax, m.texCoords[i].t);
    }
    EXPECT_GE(sMin, 0.0f);
    EXPECT_GE(tMin, 0.0f);
    EXPECT_NEAR(sMax, c.sMax, 0.0005f);
    EXPECT_NEAR(tMax, c.tMax, 0.0005f);
}

TEST_P(EachMesh, NormalsHaveUnitLength) {
    const MeshTables& m = *GetParam().mesh;
    double worst = 0;
    for (int i = 0; i < m.normalCount; ++i) {
        const MeshVec3& n = m.normals[i];
        double len = std::sqrt(double(n.x) * n.x + double(n.y) * n.y + double(n.z) * n.z);
        worst = std::max(worst, std::fabs(len - 1.0));
    }
    EXPECT_LT(worst, 1e-5);
}

TEST_P(EachMesh, NoFaceIsDegenerate) {
    const MeshTables& m = *GetParam().mesh;
    int degenerate = 0;
    for (int f = 0; f < m.faceCount; ++f) {
        const MeshFace& face = m.faces[f];
        const MeshVec3 &a = m.vertices[face.vertex[0]], &b = m.vertices[face.vertex[1]],
                       &c = m.vertices[face.vertex[2]];
        // The cross product of the edges ab and ac, whose length is twice the face's area. It
        // falls to about zero when two corners coincide or all three lie on one line.
        double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z, vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
        double cx = uy * vz - uz * vy, cy = uz * vx - ux * vz, cz = ux * vy - uy * vx;
        degenerate += std::sqrt(cx * cx + cy * cy + cz * cz) < 1e-7;
    }
    EXPECT_EQ(degenerate, 0);
}

// A run stores a material and a count but no start; it begins where the counts before it end. The
// sum must therefore equal the face count, or the last faces would have no material or a run would
// reach past the table.
TEST_P(EachMesh, RunsCoverTheFacesInOrder) {
    const MeshTables& m = *GetParam().mesh;
    long total = 0;
    for (int r = 0; r < m.runCount; ++r) {
        EXPECT_GT(m.runs[r].faceCount, 0);
        EXPECT_GE(m.runs[r].material, 0);
        EXPECT_LT(m.runs[r].material, m.materialCount);
        total += m.runs[r].faceCount;
    }
    if (m.runCount > 0) {
        EXPECT_EQ(total, m.faceCount);
    }
}

INSTANTIATE_TEST_SUITE_P(Meshes, EachMesh, ::testing::ValuesIn(kMeshes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MeshTables, MountainsHaveNoMaterialsReferencesOrRuns) {
    EXPECT_EQ(bergeMesh.materialCount, 0);
    EXPECT_EQ(bergeMesh.textureRefCount, 0);
    EXPECT_EQ(bergeMesh.runCount, 0);
}

TEST(MeshTables, MaterialsShareTheirColoursAndReferToTheirOwnIndex) {
    for (const MeshTables* mesh : {&caveMesh, &spaceMesh}) {
        ASSERT_EQ(mesh->materialCount, mesh->textureRefCount);
        for (int i = 0; i < mesh->materialCount; ++i) {
            const MeshMaterial& m = mesh->materials[i];
            for (int c = 0; c < 3; ++c) {
                EXPECT_NEAR(m.ambient[c], 0.117647f, 1e-6f);
                EXPECT_NEAR(m.diffuse[c], 0.752941f, 1e-6f);
                EXPECT_NEAR(m.specular[c], 0.752941f, 1e-6f);
                EXPECT_EQ(m.emission[c], 0.0f);
            }
            EXPECT_EQ(m.alpha, 1.0f);
            EXPECT_EQ(m.shininess, 8.0f);
            EXPECT_EQ(m.textureRef, i);
            EXPECT_STREQ(mesh->textureRefs[i].name, "");
        }
    }
    EXPECT_EQ(caveMesh.materialCount, 4);
    EXPECT_EQ(spaceMesh.materialCount, 6);
}

TEST(MeshTables, TextureReferencesHoldTheDemoSlots) {
    // In material order: since material i refers to texture reference i, the cave's material 1
    // takes its picture from kCaveRockSlot.
    const int cave[] = {kCaveVeinsSlot, kCaveRockSlot, kCaveCrystalSlot, kCaveWetStoneSlot};
    const int space[] = {kMirrorBallSlot,  kModuleHullSlot, kModuleWingSlot,
                         kHullPlatingSlot, kGirderSlot,     kRingLightSlot};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(caveTextureRefs[i].slot, static_cast<uint32_t>(cave[i])) << i;
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(spaceTextureRefs[i].slot, static_cast<uint32_t>(space[i])) << i;
}

TEST(MeshTables, MaterialRunsAreTheListedOnes) {
    // The order counts, and runs of the same material are not merged, as 1 and 2 in the space mesh
    // show. The cave's counts add up to 12 + 13068 + 144 + 380 = 13604, its number of faces.
    const MaterialRun cave[] = {{0, 12}, {1, 13068}, {2, 144}, {3, 380}};
    const MaterialRun space[] = {{0, 7056}, {1, 912}, {2, 614},  {1, 168},   {2, 200},  {1, 20},  {2, 200},
                                 {1, 40},   {2, 408}, {1, 1504}, {3, 21645}, {4, 2208}, {5, 1224}};
    ASSERT_EQ(caveMesh.runCount, 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(caveRuns[i].material, cave[i].material) << i;
        EXPECT_EQ(caveRuns[i].faceCount, cave[i].faceCount) << i;
    }
    ASSERT_EQ(spaceMesh.runCount, 13);
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(spaceRuns[i].material, space[i].material) << i;
        EXPECT_EQ(spaceRuns[i].faceCount, space[i].faceCount) << i;
    }
}

// Takes nine numbers: the three vertex indices, then the normals, then the texture coordinates.
// With fewer, the loop would read past their end.
void ExpectFace(const MeshFace& f, std::initializer_list<int> expected) {
    std::vector<int> e(expected);
    const int16_t got[9] = {f.vertex[0], f.vertex[1],   f.vertex[2],   f.normal[0],  f.normal[1],
                            f.normal[2], f.texCoord[0], f.texCoord[1], f.texCoord[2]};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(got[i], e[i]) << "index " << i;
}

TEST(MeshTables, OpeningRowsAreTheFixedOnes) {
    ExpectFace(bergeFaces[0], {1, 27, 26, 0, 1, 2, 0, 1, 2});
    // Shares the edge between vertices 26 and 1 with the face before it, and uses the same normals
    // (2 and 0) and texture coordinates (2 and 0) at both, so the picture runs on without a seam.
    ExpectFace(bergeFaces[1], {26, 0, 1, 2, 3, 0, 2, 3, 0});
    EXPECT_FLOAT_EQ(bergeVertices[0].x, -500.0f);
    EXPECT_FLOAT_EQ(bergeVertices[0].y, -4.14523f);
    EXPECT_FLOAT_EQ(bergeVertices[0].z, -138.722f);
    EXPECT_FLOAT_EQ(bergeTexCoords[0].s, 0.879f);
    EXPECT_FLOAT_EQ(bergeTexCoords[0].t, 1.802f);
    ExpectFace(caveFaces[0], {2, 3, 1, 0, 0, 0, 0, 1, 2});
    ExpectFace(spaceFaces[0], {2, 3, 1, 0, 0, 0, 0, 1, 2});
    EXPECT_EQ(caveNormals[0].x, 0.0f);
    EXPECT_EQ(caveNormals[0].y, -1.0f);
    EXPECT_EQ(caveNormals[0].z, 0.0f);
}

// The ground is seen from above: every face of the landscape faces up, and its corner
// normals agree with it.
TEST(MeshTables, MountainFacesFaceUp) {
    int down = 0, disagreeing = 0;
    for (int f = 0; f < bergeMesh.faceCount; ++f) {
        const MeshFace& face = bergeFaces[f];
        const MeshVec3 &a = bergeVertices[face.vertex[0]], &b = bergeVertices[face.vertex[1]],
                       &c = bergeVertices[face.vertex[2]];
        // The y part of the cross product of ab and ac, positive when the face looks up. With a at
        // the origin, b = (0, 0, 1) and c = (1, 0, 0) it is 1 * 1 - 0 * 0 = 1; swapping b and c
        // gives -1.
        double ny = (b.z - a.z) * (c.x - a.x) - (b.x - a.x) * (c.z - a.z);
        down += ny <= 0;
        for (int k = 0; k < 3; ++k)
            disagreeing += bergeNormals[face.normal[k]].y <= 0;
    }
    EXPECT_EQ(down, 0);
    EXPECT_EQ(disagreeing, 0);
}

// How unevenly a face's texture mapping stretches the picture: the ratio of the largest to
// the smallest stretch of the map from the face's plane to texture space (1 = even).
double TextureAnisotropy(const MeshTables& m, const MeshFace& face) {
    const MeshVec3 &a = m.vertices[face.vertex[0]], &b = m.vertices[face.vertex[1]],
                   &c = m.vertices[face.vertex[2]];
    const MeshTexCoord &ta = m.texCoords[face.texCoord[0]], &tb = m.texCoords[face.texCoord[1]],
                       &tc = m.texCoords[face.texCoord[2]];
    // The face in a 2D frame of its own plane: edge ab along x.
    double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z, vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
    // Both this length and py below are divisors, so the face needs a real edge ab and a real
    // area.
    double lu = std::sqrt(ux * ux + uy * uy + uz * uz);
    double px = (ux * vx + uy * vy + uz * vz) / lu;
    double py = std::sqrt(std::max(0.0, vx * vx + vy * vy + vz * vz - px * px));
    // Texture differences of the two edges, and the linear map J with J (lu, 0) = d1 and
    // J (px, py) = d2.
    double d1s = tb.s - ta.s, d1t = tb.t - ta.t, d2s = tc.s - ta.s, d2t = tc.t - ta.t;
    double j00 = d1s / lu, j10 = d1t / lu;
    double j01 = (d2s - j00 * px) / py, j11 = (d2t - j10 * px) / py;
    // Singular values of J from its invariants.
    double sumSquares = j00 * j00 + j01 * j01 + j10 * j10 + j11 * j11;
    double det = std::fabs(j00 * j11 - j01 * j10);
    // The squares of the two stretches add up to sumSquares and multiply to det squared, which
    // makes them the roots of a quadratic. Edges of 2 and 1 at a right angle mapped to (1, 0) and
    // (0, 1) give sumSquares 1.25, det 0.5 and root 0.75, so big is 1, small 0.5 and the ratio 2.
    double root = std::sqrt(std::max(0.0, sumSquares * sumSquares - 4 * det * det));
    // The floor keeps small at 1e-6 or more: a mapping flattened to a line gives a huge ratio
    // instead of a division by zero.
    double big = std::sqrt((sumSquares + root) / 2),
           small = std::sqrt(std::max(1e-12, (sumSquares - root) / 2));
    return big / small;
}

TEST(MeshTables, CaveRockPictureStretchesLittleOnAnyFace) {
    // The rock walls (material 1) take their picture by planar projection; a face met by
    // its projection at a slant gets the picture smeared across it.
    int first = 0;
    double worst = 0, sum = 0;
    int walls = 0, stretched = 0;
    for (int r = 0; r < caveMesh.runCount; ++r) {
        const MaterialRun& run = caveMesh.runs[r];
        if (run.material == 1)
            for (int f = first; f < first + run.faceCount; ++f) {
                double a = TextureAnisotropy(caveMesh, caveMesh.faces[f]);
                worst = std::max(worst, a);
                sum += a;
                stretched += a > 1.3; // a third longer one way than the other
                ++walls;
            }
        // Moves on for every run, not just the walls: the cave's rock starts at face 12 because
        // the run before it holds 12, and ends before face 13080.
        first += run.faceCount;
    }
    // Keeps the test from passing on no faces at all, and the mean below from dividing by 0.
    ASSERT_GT(walls, 10000);
    std::printf("cave rock faces: %d, anisotropy mean %.3f, worst %.3f, over 1.3: %d\n", walls, sum / walls,
                worst, stretched);
    // Faces stretch a little where the projection meets them at a slant and where the
    // joints cut into the rock tilt them; no face may turn into a streak.
    EXPECT_LT(worst, 3.0);
    EXPECT_LT(sum / walls, 1.25);
}

} // namespace
