// The three mesh display lists: what calling them leaves bound and switched, the texture
// names recorded at build time, and that they draw.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include "resources/MeshLists.h"
#include "resources/MeshTables.h"
#include "tests/gl/TextureManagerFixtures.h"

namespace {

class MeshListsTest : public TextureManagerTest {
  protected:
    void SetUp() override {
        TextureManagerTest::SetUp();
        SetMeshTextureManager(&manager);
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
            manager.CreateTexture(slot, TEX_NEAREST, 0, 1, 1, GL_RGB, GL_RGB, texel);
        }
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
    EXPECT_EQ(static_cast<GLint>(manager.textures[kCaveWetStoneSlot]), Bound());
    EXPECT_EQ(static_cast<uint32_t>(kCaveVeinsSlot), caveTextureRefs[0].slot);
    EXPECT_EQ(static_cast<uint32_t>(kCaveWetStoneSlot), caveTextureRefs[3].slot);
    EXPECT_EQ("", GLErrors());
}

TEST_F(MeshListsTest, SpaceListEndsWithSlot64AndGenerationOff) {
    FillMeshSlots();
    const GLuint space = BuildSpace3d();
    manager.TexGenOff();
    glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_EYE_LINEAR);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_S)) << "building records, it does not execute";
    glCallList(space);
    EXPECT_EQ(static_cast<GLint>(manager.textures[kRingLightSlot]), Bound());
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
    glBindTexture(GL_TEXTURE_2D, manager.textures[kCaveVeinsSlot]);
    glCallList(cave);
    EXPECT_EQ(0, Bound());
}

TEST_F(MeshListsTest, MountainsDrawWithTheCallersTexture) {
    const GLuint berge = BuildBerge3d();
    ASSERT_TRUE(glIsList(berge));
    const unsigned char white[3] = {255, 255, 255};
    manager.CreateTexture(kMountainsSlot, TEX_NEAREST, 0, 1, 1, GL_RGB, GL_RGB, white);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);
    glColor3f(1, 1, 1);
    glLoadIdentity();
    glTranslatef(0, -30, -300); // above the landscape, looking at its middle
    glRotatef(20, 1, 0, 0);
    glBindTexture(GL_TEXTURE_2D, manager.textures[kMountainsSlot]);
    glCallList(berge);
    EXPECT_EQ(static_cast<GLint>(manager.textures[kMountainsSlot]), Bound())
        << "the mountains bind nothing themselves";
    int lit = 0;
    for (int y = 0; y < kHeight; y += 40)
        lit += Pixel(kWidth / 2, y).r > 100;
    EXPECT_GT(lit, 0) << "the landscape covers part of the picture";
    EXPECT_EQ("", GLErrors());
}
