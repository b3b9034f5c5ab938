// The wobble: rest grid, wave, phase steps with their truncation and wrap, the modes,
// and the two passes on screen.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/fxGLwobble.h"
#include "platform/DemoRandom.h"
#include "tests/gl/fxGLeffectFixture.h"

namespace {

// Checks a texture grid whose inner lines sway along a wave table. SetUp creates a wobble with 4
// cells, so 5 lines each way; Update sets the texture coordinates from table and phases and then
// steps the phases by the frame time, and Draw puts the result on screen. The tests write phases,
// mode and frame time directly, so each expected value can be worked out by hand.
class fxGLwobbleTest : public EffectGLTest {
  protected:
    void SetUp() override {
        EffectGLTest::SetUp();
        HandWiring(wobble, Wiring());
        // Seeded before Create, so that anything it draws from the demo generator is the same on
        // every run.
        SeedDemoRandom(7);
        wobble.Create();
    }
    fxGLwobble wobble;
};

TEST_F(fxGLwobbleTest, RestGridAndWave) {
    const float u[5] = {0, 0.25f, 0.5f, 0.75f, 1};
    for (int i = 0; i <= 4; ++i) {
        EXPECT_EQ(wobble.baseU[i], u[i]);
        EXPECT_EQ(wobble.texU[i], u[i]);
        EXPECT_EQ(wobble.baseV[i], u[4 - i]);
        EXPECT_GE(wobble.phaseU[i], 0);
        EXPECT_LT(wobble.phaseU[i], 1024);
        EXPECT_LT(wobble.phaseV[i], 1024);
    }
    EXPECT_EQ(wobble.wave[0], 0.0f);
    int peak = 0;
    // The table holds its 1024 entries twice, so line index plus phase, at most 4 + 1023 = 1027,
    // needs no wrap.
    for (int j = 0; j < 1024; ++j) {
        EXPECT_EQ(wobble.wave[j], wobble.wave[j + 1024]);
        if (wobble.wave[j] > wobble.wave[peak])
            peak = j;
    }
    EXPECT_NEAR(peak, 167, 2);
    EXPECT_NEAR(wobble.wave[peak], 0.0606, 0.001);
    EXPECT_EQ(wobble.regionLeft, 25);
    EXPECT_EQ(wobble.regionBottom, 75);
}

TEST_F(fxGLwobbleTest, PhasesStepByWholeStepsAndWrapToZero) {
    for (int i = 0; i <= 4; ++i)
        wobble.phaseU[i] = wobble.phaseV[i] = 100;
    wobble.phaseU[2] = 1020;
    wobble.frameDelta = 20.0f;
    wobble.Update();
    EXPECT_EQ(wobble.phaseU[1], 106); // 6.67 steps truncated
    EXPECT_EQ(wobble.phaseV[1], 105);
    EXPECT_EQ(wobble.phaseU[2], 0);   // 1026 wraps to 0, not to 2
    EXPECT_EQ(wobble.phaseU[0], 100); // the border lines never move
    EXPECT_EQ(wobble.phaseU[4], 100);
    // Coordinates are looked up before the phase moves: entry 101 is used although phaseU[1] is
    // already 106.
    EXPECT_EQ(wobble.texU[1], wobble.wave[1 + 100] + 0.25f); // the phase before the step
    EXPECT_EQ(wobble.texV[3], wobble.wave[3 + 100] + 0.25f);
    EXPECT_EQ(wobble.texU[0], 0.0f);
    EXPECT_EQ(wobble.texU[4], 1.0f);
    // The fraction is dropped, not carried over: 0.67 left from before plus 0.67 now would
    // otherwise give a step.
    wobble.frameDelta = 2.0f; // below speedU: no step at all
    wobble.Update();
    EXPECT_EQ(wobble.phaseU[1], 106);
}

TEST_F(fxGLwobbleTest, ModesChooseTheMovingLines) {
    wobble.frameDelta = 40.0f;
    wobble.mode = 1;
    const float t1 = wobble.texV[1];
    const int v1 = wobble.phaseV[1];
    wobble.Update();
    EXPECT_EQ(wobble.texV[1], t1);
    EXPECT_EQ(wobble.phaseV[1], v1);
    wobble.mode = 2;
    const int u1 = wobble.phaseU[1];
    wobble.Update();
    EXPECT_EQ(wobble.phaseU[1], u1);
    // Mode 1 left this phase at v1, so any difference comes from the mode 2 update.
    EXPECT_NE(wobble.phaseV[1], v1);
    wobble.mode = 5;
    const int v2 = wobble.phaseV[1];
    wobble.Update();
    EXPECT_EQ(wobble.phaseV[1], v2);
    for (int i = 1; i < 4; ++i)
        EXPECT_LE(std::fabs(wobble.texU[i] - wobble.baseU[i]), 0.061f);
}

TEST_F(fxGLwobbleTest, MaskMultipliesThenPictureAdds) {
    Solid(kCreditsMaskSlot, {128, 128, 128});
    Solid(kCreditsSlot, {0, 60, 0});
    ClearTo(200, 200, 200);
    wobble.blend = 1;
    wobble.frameDelta = 16.0f;
    wobble.Draw();
    // The mask scales 200 by 128/255 to 100, then the picture adds 60 to green only.
    EXPECT_TRUE(Near(ScreenPixel(480, 240), 100, 160, 100)) << Text(ScreenPixel(480, 240));
    EXPECT_TRUE(Near(ScreenPixel(100, 240), 200, 200, 200)); // region 4: the right half only
    EXPECT_EQ(ModelviewDepth(), 2);
    EXPECT_EQ(ProjectionDepth(), 2);
    // Draw leaves a level open on both matrix stacks, so these are closed before drawing again.
    CloseLevels();
    wobble.blend = 0;
    wobble.Draw();
    EXPECT_TRUE(Near(ScreenPixel(480, 240), 0, 60, 0));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
}

TEST_F(fxGLwobbleTest, AOneCellGridIsOneStillQuad) {
    fxGLwobble single;
    // Set before Create, which lays out the lines. With one cell both lines are borders, so even
    // 100 ms moves nothing.
    single.grid = 1;
    HandWiring(single, Wiring());
    single.Create();
    single.frameDelta = 100.0f;
    single.Update();
    EXPECT_EQ(single.texU[0], 0.0f);
    EXPECT_EQ(single.texU[1], 1.0f);
    EXPECT_EQ(single.texV[0], 1.0f);
    EXPECT_EQ(single.texV[1], 0.0f);
}

} // namespace
