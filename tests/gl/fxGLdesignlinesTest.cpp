// The design lines: placement, bands and alphas, regeneration once per interval, the
// modes that draw nothing, and the lines on screen.
#include <gtest/gtest.h>

#include "effects/fxGLdesignlines.h"
#include "platform/DemoRandom.h"
#include "tests/gl/fxGLeffectFixture.h"

namespace {

// Runs the design lines in an offscreen 640 x 480 context and checks both the stored positions and
// alphas and the pixels drawn. SetUp wires the object before Create and then seeds the demo's
// random numbers, so placement is repeatable. Scatter and Cluster are called directly to test
// placement, while Draw is driven through frameDelta and timer to test when it happens. Draw
// leaves a 2D level open, so tests with several frames call CloseLevels between them.
class fxGLdesignlinesTest : public EffectGLTest {
  protected:
    void SetUp() override {
        EffectGLTest::SetUp();
        HandWiring(lines, Wiring());
        lines.Create();
        SeedDemoRandom(1234);
    }
    fxGLdesignlines lines;
};

TEST_F(fxGLdesignlinesTest, ScatterPlacesLinesOnScreenWithFaintAlphas) {
    lines.Scatter();
    for (int i = 0; i < 200; ++i) {
        EXPECT_GE(lines.lineY[i], 0);
        EXPECT_LT(lines.lineY[i], kHeight);
        EXPECT_GE(lines.lineX[i], 0);
        EXPECT_LT(lines.lineX[i], kWidth);
        EXPECT_GE(lines.lineAlpha[i], 0.0f);
        EXPECT_LT(lines.lineAlpha[i], 0.09f);
    }
    EXPECT_EQ(lines.lineX[200], 0); // beyond count: untouched
    // With the limit at 1000 the alphas reach just under 1. If the draws are even, the chance that
    // none of 200 passes 0.9 is negligible.
    lines.maxAlpha = 1000;
    lines.Scatter();
    float highest = 0.0f;
    for (int i = 0; i < 200; ++i)
        highest = std::max(highest, lines.lineAlpha[i]);
    EXPECT_GT(highest, 0.9f);
    EXPECT_LT(highest, 1.0f);
}

TEST_F(fxGLdesignlinesTest, ClusterKeepsEachDirectionInOneBand) {
    lines.vertical = true;
    lines.horizontal = false;
    lines.count = 16;
    lines.clusterDivisor = 24;
    // The band's place is random, so several rounds are tried.
    for (int round = 0; round < 20; ++round) {
        lines.Cluster();
        int lowest = 1 << 30, highest = -1;
        for (int i = 0; i < 16; ++i) {
            lowest = std::min(lowest, lines.lineX[i]);
            highest = std::max(highest, lines.lineX[i]);
        }
        // 640 / 24 is 26 in whole numbers, so the lines of a band lie at most 25 pixels apart. A
        // band may start near the right edge and run past it, hence the bound of 666 below.
        EXPECT_LT(highest - lowest, kWidth / 24); // one band of 26 pixels
        EXPECT_GE(lowest, 0);
        EXPECT_LT(highest, kWidth + kWidth / 24);
    }
}

TEST_F(fxGLdesignlinesTest, RegeneratesOncePerIntervalOfFrameTime) {
    lines.frameDelta = 40.0f; // 0.04 s; interval 0.1 s
    lines.Draw();
    CloseLevels();
    EXPECT_EQ(lines.lineY[0], 0); // nothing placed yet
    lines.Draw();
    CloseLevels();
    EXPECT_EQ(lines.lineY[0], 0);
    lines.Draw(); // 0.12 >= 0.1
    CloseLevels();
    // The timer goes back to zero and drops the 0.02 s left over.
    EXPECT_EQ(lines.timer, 0.0f);
    const int first[3] = {lines.lineY[0], lines.lineY[1], lines.lineX[0]};
    // Zero is a legal coordinate, so one of three being nonzero is taken as proof of placement.
    EXPECT_TRUE(first[0] || first[1] || first[2]);
    lines.frameDelta = 5000.0f; // one long frame regenerates once
    lines.Draw();
    CloseLevels();
    EXPECT_EQ(lines.timer, 0.0f);
    // frameDelta is still 5000, so without the freeze this Draw would place new lines.
    lines.frozen = 1;
    const int held = lines.lineY[0];
    lines.Draw();
    CloseLevels();
    EXPECT_EQ(lines.lineY[0], held);
    EXPECT_EQ(lines.timer, 0.0f);
}

TEST_F(fxGLdesignlinesTest, OtherModesDoNothing) {
    lines.mode = 2;
    // Half a second would pass the interval if this mode counted time.
    lines.frameDelta = 500.0f;
    lines.timer = 0.05f;
    glEnable(GL_DEPTH_TEST);
    lines.Draw();
    EXPECT_EQ(lines.timer, 0.05f);
    EXPECT_EQ(ModelviewDepth(), 1);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    lines.mode = 0;
    lines.count = 0;
    lines.Draw();
    EXPECT_EQ(ModelviewDepth(), 2); // count 0 still enters 2D mode
    EXPECT_EQ(ProjectionDepth(), 2);
}

TEST_F(fxGLdesignlinesTest, LinesShowOnScreenInTheirColour) {
    ClearTo(0, 0, 0);
    lines.count = 3;
    lines.maxAlpha = 1000;
    lines.color[0] = 1.0f, lines.color[1] = 1.0f, lines.color[2] = 1.0f;
    // 0.1 s reaches the interval at once, so the first Draw already places the lines it shows.
    lines.frameDelta = 100.0f;
    lines.Draw();
    // A line on a pixel boundary lights one of the two columns (or rows) beside it.
    for (int i = 0; i < 3; ++i) {
        // White blended over black leaves alpha times 255, rounded: 0.5 gives 128.
        const int expected = static_cast<int>(lines.lineAlpha[i] * 255.0f + 0.5f);
        // A line at 0 has no pixel before it; raising it to 1 makes the probe read columns 0 and
        // 1.
        const int x = std::max(lines.lineX[i], 1);
        const int column = std::max(ScreenPixel(x - 1, 470).r, ScreenPixel(x, 470).r);
        EXPECT_NEAR(column, expected, 2) << "vertical line " << i;
        const int y = std::max(lines.lineY[i], 1);
        const int row = std::max(ScreenPixel(633, y - 1).g, ScreenPixel(633, y).g);
        EXPECT_NEAR(row, expected, 2) << "horizontal line " << i;
    }
    EXPECT_EQ(lines.color[3], lines.lineAlpha[2]); // the last line's alpha
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

} // namespace
