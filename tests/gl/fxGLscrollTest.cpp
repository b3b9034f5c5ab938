// The scroller: the offset over time, the eight directions on screen, the region, the
// blend and the level it leaves.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/fxGLscroll.h"
#include "tests/gl/fxGLeffectFixture.h"

namespace {

class fxGLscrollTest : public EffectGLTest {
  protected:
    void SetUp() override {
        EffectGLTest::SetUp();
        HandWiring(scroll, Wiring());
        scroll.Create();
        // Four quadrants: bottom-left A, bottom-right B, top-left C, top-right D.
        MakeTexture(7, 2, 2, {kA, kB, kC, kD});
        scroll.texture = 7;
    }
    static constexpr Colour kA = {255, 0, 0}, kB = {0, 255, 0}, kC = {0, 0, 255}, kD = {255, 255, 0};
    // The quadrant colour of texture coordinate (s, t), repeating.
    static Colour Texel(float s, float t) {
        s -= std::floor(s);
        t -= std::floor(t);
        if (t < 0.5f)
            return s < 0.5f ? kA : kB;
        return s < 0.5f ? kC : kD;
    }
    fxGLscroll scroll;
};

TEST_F(fxGLscrollTest, OffsetRunsAndDropsTheRemainder) {
    scroll.frameDelta = 20.0f;
    for (int frame = 1; frame <= 124; ++frame)
        scroll.UpdateOffset();
    EXPECT_NEAR(scroll.offset, 0.992f, 1e-4);
    scroll.UpdateOffset();
    EXPECT_EQ(scroll.offset, 0.0f);
    scroll.frameDelta = 0.0f;
    scroll.UpdateOffset();
    EXPECT_EQ(scroll.offset, 0.0f);
}

TEST_F(fxGLscrollTest, EveryDirectionShiftsThePattern) {
    // Offset 0.125 after one frame; the whole screen, one tile. At a point (u, v) of
    // the rectangle (u to the right, v down) the direction adds (su, tv) x offset.
    const int signs[8][2] = {{0, -1}, {0, 1}, {1, 0}, {-1, 0}, {1, -1}, {-1, -1}, {1, 1}, {-1, 1}};
    for (int direction = 0; direction < 8; ++direction) {
        scroll.direction = direction;
        scroll.region = 0;
        scroll.repeat = 1;
        scroll.period = 1000.0f;
        scroll.offset = 0.0f;
        scroll.frameDelta = 125.0f;
        ClearTo(0, 0, 0);
        CloseLevels();
        glColor4f(1, 1, 1, 1);
        scroll.Draw();
        for (float u : {0.25f, 0.75f})
            for (float v : {0.25f, 0.75f}) {
                const Colour expected =
                    Texel(u + signs[direction][0] * 0.125f, 1.0f - v + signs[direction][1] * 0.125f);
                const Rgb p = ScreenPixel(static_cast<int>(u * kWidth), static_cast<int>(v * kHeight));
                EXPECT_TRUE(Near(p, expected[0], expected[1], expected[2]))
                    << "direction " << direction << " at " << u << ", " << v << ": " << Text(p);
            }
    }
}

TEST_F(fxGLscrollTest, DefaultRegionIsTheLeftHalfAndBlendAddsWithAlpha) {
    ClearTo(40, 40, 40);
    Solid(7, {100, 100, 100});
    scroll.SetColor(1, 1, 1, 1);
    scroll.Draw();
    EXPECT_TRUE(Near(ScreenPixel(100, 100), 100, 100, 100));
    EXPECT_TRUE(Near(ScreenPixel(319, 479), 100, 100, 100));
    EXPECT_TRUE(Near(ScreenPixel(320, 100), 40, 40, 40));
    EXPECT_EQ(ModelviewDepth(), 2);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    CloseLevels();
    ClearTo(40, 40, 40);
    scroll.blend = 1;
    scroll.SetColor(1, 1, 1, 0.5f);
    scroll.Draw();
    EXPECT_TRUE(Near(ScreenPixel(100, 100), 90, 90, 90)) << Text(ScreenPixel(100, 100));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
}

TEST_F(fxGLscrollTest, DirectionEightEntersButDrawsNothing) {
    ClearTo(40, 40, 40);
    scroll.direction = 8;
    scroll.Draw();
    EXPECT_TRUE(Near(ScreenPixel(100, 100), 40, 40, 40));
    EXPECT_EQ(ProjectionDepth(), 2);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), texManager.textures[7]);
}

} // namespace
