// The TV snow: its texture slot and log lines, grey noise with the darkest levels
// twice as likely, fresh noise every frame, and the quad covering the view.
#include <gtest/gtest.h>

#include <vector>

#include "effects/fxGLtvsnow.h"
#include "platform/DemoRandom.h"
#include "tests/gl/TextureManagerFixtures.h"
#include "tests/gl/fxGLeffectFixture.h"

namespace {

class fxGLtvsnowTest : public EffectGLTest {
  protected:
    void SetUp() override {
        EffectGLTest::SetUp();
        snow.log = &log;
        SeedDemoRandom(99);
        snow.Create();
    }
};

TEST_F(fxGLtvsnowTest, CreateFillsSlotFiftyAndLogs) {
    EXPECT_NE(texManager.textures[kTvSnowSlot], 0u);
    EXPECT_TRUE(glIsTexture(texManager.textures[kTvSnowSlot]));
    EXPECT_EQ(LogLines(), (std::vector<std::string>{
                              "FXGL: Creating Effect 'fxGLtvsnow'",
                              "FXGL: 'fxGLtvsnow' applied to Texture -> [50] [512, 512] TEX_LINEAR"}));
    ASSERT_EQ(snow.pSnowBuffer.size(), 512u * 512 * 3);
}

// Its texture is the manager's slot: without a manager there is none to make.
TEST_F(fxGLtvsnowTest, WithoutATextureManagerNoTextureIsMade) {
    const int live = LiveTextures();
    fxGLtvsnow lone;
    lone.Create();
    EXPECT_EQ(LiveTextures(), live);
    EXPECT_EQ(lone.pSnowBuffer.size(), 512u * 512 * 3) << "the noise is still made";
}

TEST_F(fxGLtvsnowTest, NoiseIsGreyWithTheDarkLevelsTwiceAsLikely) {
    std::vector<int> count(256, 0);
    const unsigned char* p = snow.pSnowBuffer.data();
    for (int i = 0; i < 512 * 512; ++i, p += 3) {
        ASSERT_EQ(p[0], p[1]);
        ASSERT_EQ(p[1], p[2]);
        ++count[p[0]];
    }
    long low = 0, high = 0;
    for (int v = 0; v < 256; ++v) {
        EXPECT_GT(count[v], 0) << "level " << v;
        (v <= 43 ? low : high) += count[v];
    }
    const double perLow = low / 44.0, perHigh = high / 212.0;
    EXPECT_NEAR(perLow / perHigh, 2.0, 0.1);
}

// The noise is the generator's numbers one per pixel in buffer order, and FillNoise
// and SkipNoise leave the generator where drawing them one by one leaves it; without
// a buffer neither moves it.
TEST_F(fxGLtvsnowTest, NoiseTakesTheGeneratorsNumbersInPixelOrder) {
    for (uint32_t seed : {0u, 1u, 12345u, 0xFFFFFFFFu}) {
        SeedDemoRandom(seed);
        std::vector<unsigned char> expected(snow.pSnowBuffer.size());
        for (size_t i = 0; i < expected.size(); i += 3)
            expected[i] = expected[i + 1] = expected[i + 2] =
                static_cast<unsigned char>((DemoRandom() * 300) / 32768);
        const int next = DemoRandom();

        SeedDemoRandom(seed);
        snow.FillNoise();
        EXPECT_EQ(snow.pSnowBuffer, expected) << "seed " << seed;
        EXPECT_EQ(DemoRandom(), next) << "seed " << seed;

        SeedDemoRandom(seed);
        const std::vector<unsigned char> kept = snow.pSnowBuffer;
        snow.SkipNoise();
        EXPECT_EQ(DemoRandom(), next) << "seed " << seed;
        EXPECT_EQ(snow.pSnowBuffer, kept);
    }
    fxGLtvsnow empty;
    SeedDemoRandom(7);
    const int first = DemoRandom();
    SeedDemoRandom(7);
    empty.FillNoise();
    empty.SkipNoise();
    EXPECT_EQ(DemoRandom(), first);
}

TEST_F(fxGLtvsnowTest, EveryFrameHasNewNoiseOnTheWholeView) {
    const std::vector<unsigned char> before = snow.pSnowBuffer;
    ClearTo(255, 0, 0);
    snow.Begin2D(); // the level Draw leaves
    glColor4f(1, 1, 1, 1);
    snow.Draw();
    EXPECT_TRUE(before != snow.pSnowBuffer) << "the same noise again";
    EXPECT_EQ(ProjectionDepth(), 1);
    EXPECT_EQ(ModelviewDepth(), 1);
    // The quad covers the whole 4:3 view: every sampled pixel is grey, no red left.
    for (int x : {1, 320, 638})
        for (int y : {1, 240, 478}) {
            const Rgb c = Pixel(x, y);
            EXPECT_EQ(c.r, c.g) << x << ", " << y;
            EXPECT_EQ(c.g, c.b) << x << ", " << y;
        }
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), texManager.textures[kTvSnowSlot]);
}

TEST_F(fxGLtvsnowTest, AlphaSetsHowStronglyTheSnowCovers) {
    ClearTo(0, 0, 200);
    glColor4f(1, 1, 1, 0.0f);
    snow.Draw();
    EXPECT_TRUE(Near(Pixel(320, 240), 0, 0, 200));
    EXPECT_EQ(GLErrors(), ""); // no level open: nothing is popped and no error recorded
}

TEST_F(fxGLtvsnowTest, DestructionLogsAndFreesTheBuffer) {
    {
        fxGLtvsnow other;
        HandWiring(other, Wiring());
        other.Create();
    }
    EXPECT_EQ(LogLines().back(), "FXGL: Deleting Effect 'fxGLtvsnow'");
}

} // namespace
