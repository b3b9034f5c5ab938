// The fader over a white picture: alpha over time in both directions, the hold of
// a fade-in, the opaque second of a fade-out, the end, and the 2D levels.
#include <gtest/gtest.h>

#include <vector>

#include "effects/fxGLfader.h"
#include "tests/gl/fxGLeffectFixture.h"

namespace {

class fxGLfaderTest : public EffectGLTest {
  protected:
    void SetUp() override {
        EffectGLTest::SetUp();
        HandWiring(fader, Wiring());
        fader.Create();
    }
    // One frame: a white picture, the fade step, the grey level in the middle.
    int Frame(bool in, float delta) {
        ClearTo(255, 255, 255);
        CloseLevels();
        fader.frameDelta = delta;
        if (in)
            fader.FadeIn();
        else
            fader.FadeOut();
        return ScreenPixel(320, 240).r;
    }
    fxGLfader fader;
};

TEST_F(fxGLfaderTest, FadeInHoldsTheColourThenRevealsThePicture) {
    fader.active = 1; // black
    // 125 ms frames at 500 ms per unit: alpha 0.95, 0.7, 0.45, 0.2, then -0.05 ends it.
    const std::vector<int> expected = {13, 77, 140, 204, 255};
    for (size_t frame = 0; frame < expected.size(); ++frame)
        EXPECT_NEAR(Frame(true, 125.0f), expected[frame], 2) << "frame " << frame;
    EXPECT_EQ(fader.active, 0);
    EXPECT_EQ(fader.alphaIn, 1.2f);
    EXPECT_EQ(Frame(true, 100.0f), 255);
}

// Covered after one duration, held opaque for another, then the picture is back.
TEST_F(fxGLfaderTest, FadeOutCoversHoldsAndStops) {
    fader.active = 1; // black over white
    const std::vector<int> expected = {204, 153, 102, 51, 0, 0, 0, 0, 0, 0};
    for (size_t frame = 0; frame < expected.size(); ++frame)
        EXPECT_NEAR(Frame(false, 100.0f), expected[frame], 2) << "frame " << frame;
    EXPECT_EQ(fader.active, 0);
    EXPECT_EQ(fader.alphaOut, 0.0f);
    EXPECT_EQ(Frame(false, 100.0f), 255);
}

TEST_F(fxGLfaderTest, ZeroDeltaHoldsAndOneLongFrameEnds) {
    fader.active = 1;
    Frame(true, 300.0f); // alpha 0.6
    EXPECT_NEAR(Frame(true, 0.0f), 102, 2);
    EXPECT_NEAR(Frame(true, 0.0f), 102, 2);
    EXPECT_EQ(Frame(true, 600.0f), 255); // drawn once at alpha 0 or below
    EXPECT_EQ(fader.active, 0);
}

TEST_F(fxGLfaderTest, RetriggerContinuesFromTheCurrentAlpha) {
    fader.active = 1;
    Frame(true, 200.0f); // 0.8
    fader.active = 1;
    EXPECT_NEAR(Frame(true, 100.0f), 102, 2); // 0.6, not a restart at 1.0
}

TEST_F(fxGLfaderTest, LevelsAndStateLeft) {
    // Active: enters and leaves one level.
    fader.active = 1;
    snow.Begin2D();
    fader.FadeIn();
    EXPECT_EQ(ModelviewDepth(), 2);
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    // Inactive: only leaves one, and draws nothing.
    fader.active = 0;
    glEnable(GL_DEPTH_TEST);
    fader.FadeOut();
    EXPECT_EQ(ModelviewDepth(), 1);
    EXPECT_EQ(ProjectionDepth(), 1);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
}

TEST_F(fxGLfaderTest, LogLines) {
    {
        fxGLfader other;
        other.log = &log;
    }
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"FXGL: Creating Effect 'fxGLfader'",
                                                    "FXGL: Deleting Effect 'fxGLfader'"}));
}

} // namespace
