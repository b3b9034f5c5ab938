// The sky box from inside: each face in its slot, seen by turning the view; the
// second texture set; empty slots in the plain colour.
#include <gtest/gtest.h>

#include "effects/fxGLskybox.h"
#include "tests/gl/fxGLeffectFixture.h"

namespace {

class fxGLskyboxTest : public EffectGLTest {
  protected:
    void SetUp() override {
        EffectGLTest::SetUp();
        HandWiring(skybox, Wiring());
        skybox.Create();
        for (int i = 0; i < 6; ++i) {
            Solid(kDuskSkySlot + i, kColours[i]);
            Solid(kNebulaSkySlot + i, {kColours[i][2], kColours[i][0], kColours[i][1]});
        }
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glColor4f(1, 1, 1, 1);
    }
    // The colour at the centre of the view, turned by `angle` about `axis`.
    Rgb Look(float angle, float x, float y, float z) {
        ClearTo(0, 0, 0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRotatef(angle, x, y, z);
        skybox.Draw(0, 0, 0, 300, 300, 300);
        return Pixel(320, 240);
    }
    // Slot offsets 0 to 5: behind, ahead, left, right, above, below.
    const Colour kColours[6] = {{200, 0, 0},   {0, 200, 0},   {0, 0, 200},
                                {200, 200, 0}, {0, 200, 200}, {200, 0, 200}};
    fxGLskybox skybox;
};

TEST_F(fxGLskyboxTest, EachFaceShowsItsSlot) {
    struct View {
        const char* name;
        float angle, x, y, z;
        int face;
    };
    const View views[] = {{"ahead", 0, 0, 1, 0, kSkyAhead},   {"behind", 180, 0, 1, 0, kSkyBehind},
                          {"left", -90, 0, 1, 0, kSkyLeft},   {"right", 90, 0, 1, 0, kSkyRight},
                          {"above", -90, 1, 0, 0, kSkyAbove}, {"below", 90, 1, 0, 0, kSkyBelow}};
    for (const View& v : views) {
        const Rgb p = Look(v.angle, v.x, v.y, v.z);
        EXPECT_TRUE(Near(p, kColours[v.face][0], kColours[v.face][1], kColours[v.face][2]))
            << v.name << " " << Text(p);
    }
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), texManager.textures[kDuskSkySlot + kSkyRight]); // the last face's
}

TEST_F(fxGLskyboxTest, AnyOtherSetUsesSlotsThirtyToThirtyFive) {
    skybox.textureSet = 7;
    const Rgb p = Look(0, 0, 1, 0);
    EXPECT_TRUE(Near(p, kColours[kSkyAhead][2], kColours[kSkyAhead][0], kColours[kSkyAhead][1])) << Text(p);
}

TEST_F(fxGLskyboxTest, AnEmptySlotShowsThePlainColour) {
    texManager.textures[kDuskSkySlot + kSkyAbove] = 0;
    glColor4f(0.0f, 0.0f, 1.0f, 1.0f);
    const Rgb p = Look(-90, 1, 0, 0);
    EXPECT_TRUE(Near(p, 0, 0, 255)) << Text(p);
}

TEST_F(fxGLskyboxTest, SpansTheGivenSizeAroundItsCentre) {
    // A box of 300 ends at z = -150: from 149 in front of it the face fills the view;
    // from 151 the viewer is outside and sees the inside of the far faces only at the centre.
    ClearTo(0, 0, 0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    skybox.Draw(0, 0, 0, 300, 300, 2); // flat: ahead at z = -1, behind at z = +1
    EXPECT_TRUE(Near(Pixel(320, 240), 0, 200, 0));
    ClearTo(0, 0, 0);
    glLoadIdentity();
    glTranslatef(0, 0, -5);
    skybox.Draw(0, 0, 0, 2, 2, 2);                 // from outside: a small box in the middle
    EXPECT_TRUE(Near(Pixel(320, 240), 200, 0, 0)); // the face behind (z = +1) is nearest
    EXPECT_TRUE(Near(Pixel(5, 5), 0, 0, 0));
}

} // namespace
