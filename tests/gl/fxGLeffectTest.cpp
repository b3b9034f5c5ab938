// The effect base: the screen quad, the region rule, the colour, the 2D levels and the
// two screen overlays, checked on the pixels they leave.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "effects/fxGLeffect.h"
#include "resources/FrameOverlayPicture.h"
#include "tests/gl/fxGLeffectFixture.h"

namespace {

using fxGLeffectTest = EffectGLTest;

// Nearest filtering turns the two texels into a hard edge at half height: rows 0 to 239 are red
// and 240 to 479 blue. A flipped quad would swap them.
TEST_F(fxGLeffectTest, ScreenQuadShowsTheTextureUprightOverTheWholeScreen) {
    // Bottom row blue, top row red.
    MakeTexture(20, 1, 2, {{0, 0, 255}, {255, 0, 0}});
    ClearTo(0, 255, 0);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texManager.textures[20]);
    glMatrixMode(GL_MODELVIEW);
    glTranslatef(5.0f, 3.0f, -2.0f); // replaced by the identity first
    snow.DrawScreenQuad();
    for (int x : {0, 320, 639}) {
        EXPECT_TRUE(Near(ScreenPixel(x, 0), 255, 0, 0)) << Text(ScreenPixel(x, 0));
        EXPECT_TRUE(Near(ScreenPixel(x, 239), 255, 0, 0));
        EXPECT_TRUE(Near(ScreenPixel(x, 240), 0, 0, 255));
        EXPECT_TRUE(Near(ScreenPixel(x, 479), 0, 0, 255));
    }
    // Depth 2 is the base matrix plus one pushed level. DrawScreenQuad leaves that level open, and
    // the caller closes it with End2D.
    EXPECT_EQ(ProjectionDepth(), 2);
    EXPECT_EQ(ModelviewDepth(), 2);
    snow.End2D();
    EXPECT_EQ(ProjectionDepth(), 1);
    EXPECT_EQ(ModelviewDepth(), 1);
    EXPECT_EQ(GLErrors(), "");
}

// Regions 0 to 4 are the whole screen and its top, bottom, left and right halves, and they ignore
// the four percentages. Region 5 alone uses them. Coordinates run y down, so the top half is 0 to
// 240.
TEST_F(fxGLeffectTest, RegionRule) {
    struct Case {
        int region, left, top, right, bottom;
        ScreenRect expected;
    };
    // For region 5 a percentage that comes out whole gives one pixel less: 25% of 640 is 160 and
    // gives 159, and 100% gives 639. One with a fraction loses just the fraction: 92% is 588.8 and
    // gives 588. Zero stays 0.
    const Case cases[] = {
        {0, 25, 25, 75, 75, {0, 0, 640, 480}},   {1, 25, 25, 75, 75, {0, 0, 640, 240}},
        {2, 25, 25, 75, 75, {0, 240, 640, 480}}, {3, 25, 25, 75, 75, {0, 0, 320, 480}},
        {4, 25, 25, 75, 75, {320, 0, 640, 480}}, {5, 25, 25, 75, 75, {159, 119, 479, 359}},
        {5, 0, 15, 100, 85, {0, 71, 639, 407}},  {5, 60, 0, 95, 100, {383, 0, 607, 479}},
        {5, 70, 0, 92, 100, {447, 0, 588, 479}},
    };
    for (const Case& c : cases) {
        const ScreenRect r = snow.RegionRect(c.region, c.left, c.top, c.right, c.bottom);
        EXPECT_EQ(r.x0, c.expected.x0) << c.region;
        EXPECT_EQ(r.y0, c.expected.y0) << c.region;
        EXPECT_EQ(r.x1, c.expected.x1) << c.region;
        EXPECT_EQ(r.y1, c.expected.y1) << c.region;
    }
    // Odd sizes show the rounding that 640 x 480 hides: 641 / 2 is 320.5 and 481 / 2 is 240.5.
    fxGLeffect odd;
    odd.screenWidth = 641;
    odd.screenHeight = 481;
    const ScreenRect half = odd.RegionRect(4, 0, 0, 0, 0);
    EXPECT_EQ(half.x0, 320); // half is truncated
    EXPECT_EQ(odd.RegionRect(2, 0, 0, 0, 0).y0, 240);
}

TEST_F(fxGLeffectTest, SetColorStoresAndSetsTheColour) {
    fxGLeffect effect;
    // These values are exact in binary, so they can be compared with == after the trip through GL.
    effect.SetColor(0.25f, 0.5f, 0.75f, 0.125f);
    GLfloat current[4];
    glGetFloatv(GL_CURRENT_COLOR, current);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(effect.color[i], current[i]);
    EXPECT_EQ(effect.color[3], 0.125f);
}

TEST_F(fxGLeffectTest, EndWithoutBeginLeavesTheMatrices) {
    glMatrixMode(GL_MODELVIEW);
    glTranslatef(1.0f, 2.0f, 3.0f);
    // At depth 1 there is no level to close. Popping here would raise a GL stack underflow error,
    // so End2D has to check the depth first.
    snow.End2D();
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    // GL matrices are stored by column, which puts the translation in elements 12 to 14.
    EXPECT_EQ(m[12], 1.0f);
    EXPECT_EQ(ModelviewDepth(), 1);
    EXPECT_EQ(ProjectionDepth(), 1);
    EXPECT_EQ(GLErrors(), "") << "no pop of a stack's last matrix";
}

TEST_F(fxGLeffectTest, FilterOverlayMultipliesAndLeavesItsLevel) {
    Solid(kFilterSlot, {128, 64, 255});
    ClearTo(200, 200, 100);
    glMatrixMode(GL_MODELVIEW);
    glTranslatef(0.0f, 0.0f, -5.0f);
    DrawFilterOverlay();
    // Each channel is picture times filter over 255: 200 x 128 / 255 is 100, 200 x 64 / 255 is 50,
    // and 100 x 255 / 255 stays 100.
    EXPECT_TRUE(Near(ScreenPixel(10, 10), 100, 50, 100)) << Text(ScreenPixel(10, 10));
    EXPECT_TRUE(Near(ScreenPixel(630, 470), 100, 50, 100));
    EXPECT_EQ(ProjectionDepth(), 1);
    EXPECT_EQ(ModelviewDepth(), 1);
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    EXPECT_EQ(m[14], 0.0f); // the identity, whatever it was before
    // The overlay closes its level but not its state: blending and texturing stay on and the depth
    // test off, so whatever draws next has to set what it needs.
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    GLint src = 0, dst = 0;
    glGetIntegerv(GL_BLEND_SRC, &src);
    glGetIntegerv(GL_BLEND_DST, &dst);
    EXPECT_EQ(src, GL_DST_COLOR);
    EXPECT_EQ(dst, GL_ZERO);
}

// A small picture frame with the real one's proportions: the mask white in the opening
// and black on the band, the frame black in the opening and gold on the band.
class FrameOverlayTest : public fxGLeffectTest {
  protected:
    // Fills both overlay slots; without them there is nothing for DrawFrameOverlay to show. The
    // pattern is symmetric, so the bottom-first row order makes no difference.
    void MakeFramePictures() {
        constexpr int n = 64;
        // Scales the band from the real picture's size to 64 texels, rounding down.
        constexpr int bandX = kFrameOpeningX * n / kFramePictureSize;
        constexpr int bandY = kFrameOpeningY * n / kFramePictureSize;
        std::vector<Colour> mask, frame;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const bool open = x >= bandX && x < n - bandX && y >= bandY && y < n - bandY;
                mask.push_back(open ? Colour{255, 255, 255} : Colour{0, 0, 0});
                frame.push_back(open ? Colour{0, 0, 0} : Colour{200, 160, 40});
            }
        MakeTexture(kFrameMaskSlot, n, n, mask);
        MakeTexture(kFrameSlot, n, n, frame);
    }
};

// Two passes give the result. On the band the black mask wipes the picture and the frame adds 200,
// 160, 40; in the opening the white mask keeps 90, 120, 150 and the black frame adds nothing.
TEST_F(FrameOverlayTest, MasksThenAddsOnTheBandAndLeavesTwoLevels) {
    MakeFramePictures();
    ClearTo(90, 120, 150);
    glDisable(GL_SCISSOR_TEST);
    DrawFrameOverlay();
    // The band on every side is the frame; the opening, up to its edge, the picture.
    for (auto [x, y] : {std::pair{5, 240}, {634, 240}, {320, 4}, {320, 475}, {20, 240}, {320, 25}})
        EXPECT_TRUE(Near(ScreenPixel(x, y), 200, 160, 40)) << x << "," << y << " " << Text(ScreenPixel(x, y));
    // The probes mirror each other, 36 with 603 across and 45 with 434 down, so a shifted opening
    // fails on one side.
    for (auto [x, y] : {std::pair{320, 240}, {36, 240}, {603, 240}, {320, 45}, {320, 434}})
        EXPECT_TRUE(Near(ScreenPixel(x, y), 90, 120, 150)) << x << "," << y << " " << Text(ScreenPixel(x, y));
    // Unlike the filter overlay, this one returns with both of its levels still open above the
    // base matrix.
    EXPECT_EQ(ProjectionDepth(), 3);
    EXPECT_EQ(ModelviewDepth(), 3);
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_EQ(GLErrors(), "");
}

// The band is drawn through the scissor test; a scissor box in force (the picture area's)
// still bounds it and is in force again afterwards.
TEST_F(FrameOverlayTest, KeepsTheScissorBoxInForce) {
    MakeFramePictures();
    // The clear has to come before the scissor test is enabled, because glClear is bounded by the
    // box too and would miss the right half.
    ClearTo(90, 120, 150);
    glScissor(0, 0, 320, 480);
    glEnable(GL_SCISSOR_TEST);
    DrawFrameOverlay();
    EXPECT_TRUE(Near(ScreenPixel(5, 240), 200, 160, 40)) << Text(ScreenPixel(5, 240));
    // Column 634 is on the band but outside the box, which covers the left 320 columns, so it
    // keeps the cleared colour.
    EXPECT_TRUE(Near(ScreenPixel(634, 240), 90, 120, 150)) << Text(ScreenPixel(634, 240));
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    GLint box[4];
    // Drawing the band sets scissor boxes of its own, so the caller's box must be put back as well
    // as the enable flag.
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ(box[0], 0);
    EXPECT_EQ(box[1], 0);
    EXPECT_EQ(box[2], 320);
    EXPECT_EQ(box[3], 480);
    glDisable(GL_SCISSOR_TEST);
    EXPECT_EQ(GLErrors(), "");
}

// Both overlays draw through the object given to SetOverlaySnow. With none set they return before
// pushing a level or touching a pixel.
TEST_F(fxGLeffectTest, OverlaysDoNothingWithoutTheSnowObject) {
    SetOverlaySnow(nullptr);
    ClearTo(10, 20, 30);
    DrawFilterOverlay();
    DrawFrameOverlay();
    EXPECT_TRUE(Near(ScreenPixel(5, 5), 10, 20, 30));
    EXPECT_EQ(ModelviewDepth(), 1);
}

} // namespace
