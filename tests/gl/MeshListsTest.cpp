// The three mesh display lists: what calling them leaves bound and switched, the texture
// names recorded at build time, and that they draw.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <vector>

#include "resources/MeshLists.h"
#include "resources/MeshPieces.h"
#include "resources/MeshTables.h"
#include "scenes/CameraPaths.h"
#include "tests/gl/TextureManagerFixtures.h"

namespace {

class MeshListsTest : public TextureManagerTest {
  protected:
    void SetUp() override {
        TextureManagerTest::SetUp();
        SetMeshTextureManager(&texManager);
    }
    void TearDown() override {
        SetMeshTextureManager(nullptr);
        TextureManagerTest::TearDown();
    }
    // The mesh slots filled with textures of their own, as the catalogue leaves them.
    void FillMeshSlots() {
        for (int slot : {kCaveVeinsSlot, kCaveRockSlot, kCaveCrystalSlot, kCaveWetStoneSlot, kModuleHullSlot,
                         kModuleWingSlot, kHullPlatingSlot, kGirderSlot, kRingLightSlot, kMirrorBallSlot}) {
            const unsigned char texel[3] = {static_cast<unsigned char>(slot), 0, 0};
            texManager.CreateTexture(slot, TEX_NEAREST, 0, 1, 1, GL_RGB, GL_RGB, texel);
        }
    }
    // The picture of `draw` from the camera key's eye towards its centre, lit and
    // textured as the scenes draw the meshes.
    template <typename Draw> std::vector<unsigned char> Picture(const CameraKey& key, Draw draw) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(45.0, static_cast<double>(kWidth) / kHeight, 0.1, 1000.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(key.eye[0], key.eye[1], key.eye[2], key.center[0], key.center[1], key.center[2], 0, 1, 0);
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        draw();
        std::vector<unsigned char> pixels(static_cast<size_t>(kWidth) * kHeight * 4);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glDisable(GL_LIGHTING);
        glDisable(GL_CULL_FACE);
        return pixels;
    }
    static GLint Bound() {
        GLint bound = -1;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        return bound;
    }
};

} // namespace

TEST_F(MeshListsTest, CaveListLeavesItsLastMaterialBound) {
    FillMeshSlots();
    const GLuint cave = BuildCave3d();
    ASSERT_TRUE(glIsList(cave));
    glBindTexture(GL_TEXTURE_2D, 0);
    glCallList(cave);
    EXPECT_EQ(static_cast<GLint>(texManager.textures[kCaveWetStoneSlot]), Bound());
    EXPECT_EQ(static_cast<uint32_t>(kCaveVeinsSlot), caveTextureRefs[0].slot);
    EXPECT_EQ(static_cast<uint32_t>(kCaveWetStoneSlot), caveTextureRefs[3].slot);
    EXPECT_EQ("", GLErrors());
}

TEST_F(MeshListsTest, SpaceListEndsWithSlot64AndGenerationOff) {
    FillMeshSlots();
    const GLuint space = BuildSpace3d();
    texManager.TexGenOff();
    glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_EYE_LINEAR);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_S)) << "building records, it does not execute";
    glCallList(space);
    EXPECT_EQ(static_cast<GLint>(texManager.textures[kRingLightSlot]), Bound());
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_S));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_T));
    GLint mode = 0;
    glGetTexGeniv(GL_S, GL_TEXTURE_GEN_MODE, &mode);
    EXPECT_EQ(GL_SPHERE_MAP, mode) << "the mirror run switched sphere mapping on";
    EXPECT_EQ(static_cast<uint32_t>(kMirrorBallSlot), spaceTextureRefs[0].slot);
    EXPECT_EQ(static_cast<uint32_t>(kRingLightSlot), spaceTextureRefs[5].slot);
    EXPECT_EQ("", GLErrors());
}

TEST_F(MeshListsTest, ListsBuiltBeforeTheCatalogueRecordEmptyNames) {
    const GLuint cave = BuildCave3d();
    FillMeshSlots(); // too late for the list
    glBindTexture(GL_TEXTURE_2D, texManager.textures[kCaveVeinsSlot]);
    glCallList(cave);
    EXPECT_EQ(0, Bound());
}

TEST_F(MeshListsTest, MountainsDrawWithTheCallersTexture) {
    const GLuint berge = BuildBerge3d();
    ASSERT_TRUE(glIsList(berge));
    const unsigned char white[3] = {255, 255, 255};
    texManager.CreateTexture(kMountainsSlot, TEX_NEAREST, 0, 1, 1, GL_RGB, GL_RGB, white);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);
    glColor3f(1, 1, 1);
    glLoadIdentity();
    glTranslatef(0, -30, -300); // above the landscape, looking at its middle
    glRotatef(20, 1, 0, 0);
    glBindTexture(GL_TEXTURE_2D, texManager.textures[kMountainsSlot]);
    glCallList(berge);
    EXPECT_EQ(static_cast<GLint>(texManager.textures[kMountainsSlot]), Bound())
        << "the mountains bind nothing themselves";
    int lit = 0;
    for (int y = 0; y < kHeight; y += 40)
        lit += Pixel(kWidth / 2, y).r > 100;
    EXPECT_GT(lit, 0) << "the landscape covers part of the picture";
    EXPECT_EQ("", GLErrors());
}

// Along the cave's and the space structure's camera paths the pieces in view draw the
// whole list's picture byte for byte, end with its texture state, and leave pieces out.
TEST_F(MeshListsTest, PiecesInViewDrawTheWholeListsPicture) {
    FillMeshSlots();
    struct Case {
        const MeshTables& mesh;
        GLuint (*build)();
        void (*bind)(int);
        const CameraKey* path;
        int keys;
    };
    const Case cases[] = {
        {caveMesh, [] { return static_cast<GLuint>(BuildCave3d()); }, BindCaveMaterial, kScene4Path,
         kScene4KeyCount},
        {spaceMesh, [] { return static_cast<GLuint>(BuildSpace3d()); }, BindSpaceMaterial, kScene5Path,
         kScene5KeyCount},
    };
    for (const Case& c : cases) {
        const GLuint whole = c.build();
        MeshPieces pieces;
        pieces.Build(c.mesh, c.bind);
        ASSERT_GT(pieces.pieceCount(), c.mesh.faceCount / MeshPieces::kFacesPerPiece);
        int fewest = pieces.pieceCount();
        for (int k = 0; k < c.keys; ++k) {
            const std::vector<unsigned char> expected = Picture(c.path[k], [&] { glCallList(whole); });
            ASSERT_NE(std::count(expected.begin(), expected.end(), 0), static_cast<long>(expected.size()))
                << "key " << k << " sees the mesh";
            const GLint boundAfterWhole = Bound();
            const GLboolean generationAfterWhole = glIsEnabled(GL_TEXTURE_GEN_S);
            int drawn = 0;
            const std::vector<unsigned char> actual = Picture(c.path[k], [&] { drawn = pieces.Draw(); });
            EXPECT_TRUE(actual == expected) << "key " << k;
            EXPECT_EQ(boundAfterWhole, Bound()) << "key " << k;
            EXPECT_EQ(generationAfterWhole, glIsEnabled(GL_TEXTURE_GEN_S)) << "key " << k;
            EXPECT_GT(drawn, 0) << "key " << k;
            fewest = std::min(fewest, drawn);
        }
        EXPECT_LT(fewest, pieces.pieceCount()) << "some view leaves pieces out";
        pieces.Delete();
        EXPECT_FALSE(pieces.built());
        glDeleteLists(whole, 1);
    }
    EXPECT_EQ("", GLErrors());
}

// CallMeshList draws a list's pieces once they are built for it, the list itself
// otherwise; shut-down's deletion leaves the plain call.
TEST_F(MeshListsTest, CallMeshListGoesThroughThePiecesOnceBuilt) {
    FillMeshSlots();
    const GLuint berge = BuildBerge3d();
    const GLuint cave = BuildCave3d();
    const GLuint space = BuildSpace3d();
    EXPECT_EQ(-1, CallMeshList(cave));
    BuildMeshPieces(berge, cave, space);
    const int drawn = CallMeshList(cave);
    EXPECT_GE(drawn, 0);
    EXPECT_EQ(static_cast<GLint>(texManager.textures[kCaveWetStoneSlot]), Bound());
    DeleteMeshPieces(true);
    EXPECT_EQ(-1, CallMeshList(cave));
    glDeleteLists(berge, 1);
    glDeleteLists(cave, 1);
    glDeleteLists(space, 1);
    EXPECT_EQ("", GLErrors());
}

// Faces that lie apart go to pieces of their own however the table interleaves them: with
// every other face in a cluster out of view, half the pieces are left out, and the faces
// in view are all drawn.
TEST_F(MeshListsTest, PiecesGroupFacesByPlaceNotByTableOrder) {
    constexpr int kFaces = 4 * MeshPieces::kFacesPerPiece;
    std::vector<MeshVec3> vertices;
    std::vector<MeshFace> faces;
    for (int f = 0; f < kFaces; ++f) {
        // Even faces in a cluster to the left of the view's axis, odd ones far to its right.
        const float x = (f % 2 == 0 ? -5.0f : 500.0f) + 0.01f * static_cast<float>(f % 50);
        const float y = 0.01f * static_cast<float>(f / 50);
        const auto first = static_cast<int16_t>(vertices.size());
        vertices.push_back({x, y, -50.0f});
        vertices.push_back({x + 10.0f, y, -50.0f});
        vertices.push_back({x, y + 10.0f, -50.0f});
        faces.push_back({{first, static_cast<int16_t>(first + 1), static_cast<int16_t>(first + 2)},
                         {0, 0, 0},
                         {0, 0, 0}});
    }
    const MeshVec3 normal{0, 0, 1};
    const MeshTexCoord texCoord{0, 0};
    MeshTables mesh{};
    mesh.faces = faces.data();
    mesh.faceCount = kFaces;
    mesh.vertices = vertices.data();
    mesh.vertexCount = static_cast<int32_t>(vertices.size());
    mesh.normals = &normal;
    mesh.normalCount = 1;
    mesh.texCoords = &texCoord;
    mesh.texCoordCount = 1;

    MeshPieces pieces;
    pieces.Build(mesh, nullptr);
    ASSERT_EQ(4, pieces.pieceCount());
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_TEXTURE_2D);
    glColor3f(1, 1, 1);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, static_cast<double>(kWidth) / kHeight, 1.0, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    EXPECT_EQ(2, pieces.Draw()) << "the pieces of the cluster out of view are left out";
    EXPECT_GT(Pixel(kWidth / 2 + 5, kHeight / 2 + 5).r, 200) << "the cluster in view is drawn";
    pieces.Delete();
    EXPECT_EQ("", GLErrors());
}
