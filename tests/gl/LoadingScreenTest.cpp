// The catalogue (order, slots, modes, stopping at the first failure) and the loading
// screen's frames as they appear: the fades, the bar's frame and its filled part.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "platform/SteppedTime.h"
#include "tests/gl/TextureManagerFixtures.h"

namespace {

const char* const kCatalogueFiles[] = {
    "font",         "tornskyft",    "tornskybk",   "tornskylf",    "tornskyrt",    "water",
    "berge",        "envi1",        "rahmen",      "rahmen_maske", "credits",      "credits_maske",
    "greets",       "filter2",      "intro1",      "intro2",       "intro3",       "cave_0",
    "cave_1",       "cave_2",       "cave_3",      "nebular_ft",   "nebular_bk",   "nebular_ft",
    "nebular_rt",   "nebular_up",   "nebular_ft",  "discobasis_0", "discobasis_1", "discobasis_2",
    "discobasis_3", "discobasis_4", "discobasis_5"};
const int kCatalogueSlots[] = {1,  40, 41, 42, 43, 2,  3,  4,  5,  6,  8,  9,  7,  11, 15, 16, 17,
                               20, 21, 22, 23, 30, 31, 32, 33, 34, 35, 60, 61, 62, 63, 64, 65};
const char* const kLinear = "TEX_LINEAR";
const char* const kMipmap = "TEX_MIPMAP";

class LoadingScreenTest : public TextureManagerTest {
  protected:
    void SetUp() override {
        TextureManagerTest::SetUp();
        texManager.stepDelayMs = 0; // the pictures are what is checked here, not the pause
        glClearColor(0.0f, 0.0f, 0.0f, 0.5f);
        glDisable(GL_BLEND);
    }

    void WriteCatalogue(const char* leaveOut = nullptr) {
        for (const char* name : kCatalogueFiles)
            if (!leaveOut || std::string(name) != leaveOut)
                WriteFileBytes(std::string("data/textures/") + name + ".jpg",
                               EncodeJpeg(Solid(16, 16, 40, 80, 120), JpegKind::Colour));
    }

    // Probes taken from each finished frame just before it is swapped.
    struct Frame {
        int centre, barLeft, barMiddle, barRight, frameEdge;
    };
    void RecordFrames() {
        context.onSwap = [this] {
            ++swaps;
            frames.push_back({Pixel(320, 300).r, Pixel(185, kBarRow).r, Pixel(320, kBarRow).r,
                              Pixel(455, kBarRow).r, FrameEdge()});
        };
    }
    // The brightest pixel of the column through the bar's middle near its top edge.
    int FrameEdge() {
        int brightest = 0;
        for (int y = kBarRow + 3; y <= kBarRow + 8; ++y)
            brightest = std::max(brightest, Pixel(320, y).r);
        return brightest;
    }

    // The filled part's red at pixel column x over the grey picture (128): a gradient
    // from black at the bar's left end to white at `progress`, 75 per cent opaque.
    static double ExpectedFill(int x, float progress) {
        const double unitsPerPixel = std::tan(22.5 * M_PI / 180.0) * (4.0 / 3.0) / 320.0;
        const double left = 320 - 0.25 / unitsPerPixel, right = 320 + progress / unitsPerPixel;
        const double white = std::min(1.0, std::max(0.0, (x + 0.5 - left) / (right - left)));
        return 0.75 * 255 * white + 0.25 * 128;
    }

    static constexpr int kBarRow = 72; // y = -0.29 at distance 1 in a 45-degree view of 480 rows
    std::vector<Frame> frames;
};

} // namespace

TEST_F(LoadingScreenTest, CatalogueLoadsThirtyThreeRowsInOrderWithAStepEach) {
    WriteCatalogue();
    ASSERT_EQ(1, texManager.LoadCatalogue());
    std::vector<std::string> tried, created;
    for (const std::string& line : Lines()) {
        if (line.rfind("JPG:  Try to open ", 0) == 0)
            tried.push_back(line);
        if (line.rfind("TEXM: Created Texture", 0) == 0)
            created.push_back(line);
    }
    ASSERT_EQ(33u, tried.size());
    ASSERT_EQ(33u, created.size());
    for (int i = 0; i < 33; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(std::string("JPG:  Try to open 'data\\textures\\") + kCatalogueFiles[i] + ".jpg'",
                  tried[i]);
        const bool linear = i == 0 || (i >= 7 && i <= 16);
        EXPECT_EQ("TEXM: Created Texture -> [" + std::to_string(kCatalogueSlots[i]) + "] " +
                      (linear ? kLinear : kMipmap),
                  created[i]);
        EXPECT_NE(0u, texManager.textures[kCatalogueSlots[i]]);
    }
    EXPECT_EQ(33, swaps);
    EXPECT_NEAR(-0.25f + 33 * (0.5f / 37), texManager.progressX, 1e-5);
    EXPECT_NE(texManager.textures[kNebulaSkySlot + kSkyBehind],
              texManager.textures[kNebulaSkySlot + kSkyLeft])
        << "nebular_ft.jpg is a texture of its own each time";
    EXPECT_NE(texManager.textures[kNebulaSkySlot + kSkyLeft],
              texManager.textures[kNebulaSkySlot + kSkyBelow]);
    EXPECT_EQ(0u, texManager.textures[kLoadingScreenSlot]) << "the catalogue never loads slot 0";
    EXPECT_EQ(0u, texManager.textures[kDuskSkySlot + kSkyAbove]);
    // The sky faces are clamped, the cave materials repeat.
    GLint wrap = 0;
    glBindTexture(GL_TEXTURE_2D, texManager.textures[kDuskSkySlot + kSkyBehind]);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
    EXPECT_EQ(GL_CLAMP_TO_EDGE, wrap);
    glBindTexture(GL_TEXTURE_2D, texManager.textures[kCaveVeinsSlot]);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
    EXPECT_EQ(GL_REPEAT, wrap);
}

TEST_F(LoadingScreenTest, CatalogueStopsAtTheFirstMissingPicture) {
    WriteCatalogue("greets");
    EXPECT_EQ(0, texManager.LoadCatalogue());
    const std::vector<std::string> lines = Lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ("JPG:  Try to open 'data\\textures\\greets.jpg'", lines[lines.size() - 2]);
    EXPECT_EQ("JPG:  Failed to open 'data\\textures\\greets.jpg'", lines.back());
    EXPECT_EQ(12, swaps) << "one step for each of rows 1 to 12";
    EXPECT_EQ(0u, texManager.textures[kGreetingsSlot]);
    EXPECT_EQ(0u, texManager.textures[kFilterSlot]) << "row 14 is not tried";
    for (const std::string& line : lines)
        EXPECT_EQ(std::string::npos, line.find("filter2"));
}

// The fade-in makes the catalogue's textures in its pauses, and the catalogue fills
// them: no texture is made twice, each holds its own picture, and the pauses still
// add up to the fade's fixed time.
TEST_F(LoadingScreenTest, TheCatalogueFillsTheTexturesTheFadeInMade) {
    WriteCatalogue();
    WriteFileBytes("data/textures/berge.jpg", EncodeJpeg(Quadrants(64, 32), JpegKind::Colour));
    WriteFileBytes("data/textures/loading.jpg", EncodeJpeg(Solid(64, 64, 128, 128, 128), JpegKind::Colour));
    ASSERT_EQ(1, texManager.LoadLoadingScreen());
    const int before = LiveTextures();
    texManager.stepDelayMs = 3;
    texManager.PrefetchCatalogue();
    const auto start = std::chrono::steady_clock::now();
    texManager.FadeInLoadingScreen();
    const double fadeMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(fadeMs, 100 * 3 - 1) << "the pauses keep their time";
    EXPECT_EQ(before + 33, LiveTextures()) << "every row's texture made in the pauses";
    GLint binding = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &binding);
    EXPECT_EQ(static_cast<GLint>(texManager.textures[kLoadingScreenSlot]), binding);

    ASSERT_EQ(1, texManager.LoadCatalogue());
    EXPECT_EQ(before + 33, LiveTextures()) << "the catalogue made no texture of its own";
    EXPECT_TRUE(Near(TexturePixel(kMountainsSlot, 4, 28), {255, 0, 0})) << "top left is red";
    EXPECT_TRUE(Near(TexturePixel(kMountainsSlot, 60, 4), {255, 255, 255}));
    EXPECT_TRUE(Near(TexturePixel(kWaterSlot, 8, 8), {40, 80, 120}));
    EXPECT_EQ("", GLErrors());
}

// On a stepped clock the pauses are the clock's: the fades move it on by exactly their
// fixed time, the work in the pauses takes none, and no real time is slept.
TEST_F(LoadingScreenTest, FadePausesMoveASteppedClockInsteadOfSleeping) {
    WriteCatalogue();
    WriteFileBytes("data/textures/loading.jpg", EncodeJpeg(Solid(64, 64, 128, 128, 128), JpegKind::Colour));
    ASSERT_EQ(1, texManager.LoadLoadingScreen());
    const int before = LiveTextures();
    texManager.stepDelayMs = 20;
    texManager.PrefetchCatalogue();
    for (bool counter : {true, false}) {
        SCOPED_TRACE(counter ? "high-resolution counter" : "millisecond timer");
        SteppedClock clock;
        clock.DisableCounter(!counter);
        clock.SetMilliseconds(5000);
        const auto start = std::chrono::steady_clock::now();
        texManager.FadeInLoadingScreen();
        EXPECT_EQ(5000 + 100 * 20, SteppedMicroseconds() / 1000) << "the fade-in's pauses";
        texManager.FadeOutLoadingScreen();
        EXPECT_EQ(5000 + 200 * 20, SteppedMicroseconds() / 1000) << "and the fade-out's";
        const double realMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        EXPECT_LT(realMs, 200 * 20 / 2) << "the pauses slept";
    }
    EXPECT_EQ(before + 33, LiveTextures()) << "every row's texture made in the pauses";
}

// A catalogue that stops at a picture whose header was fine leaves no texture made
// ahead behind: not the damaged picture's, not those of the rows after it.
TEST_F(LoadingScreenTest, TexturesMadeAheadOfAFailedCatalogueAreDeleted) {
    WriteCatalogue("greets");
    WriteFileBytes("data/textures/rahmen.jpg",
                   WithDataCutShort(EncodeJpeg(Quadrants(64, 64), JpegKind::Colour), 8));
    WriteFileBytes("data/textures/loading.jpg", EncodeJpeg(Solid(64, 64, 128, 128, 128), JpegKind::Colour));
    ASSERT_EQ(1, texManager.LoadLoadingScreen());
    const int before = LiveTextures();
    texManager.stepDelayMs = 3;
    texManager.PrefetchCatalogue();
    texManager.FadeInLoadingScreen();
    EXPECT_EQ(before + 32, LiveTextures()) << "greets.jpg has no header to size a texture by";

    EXPECT_EQ(0, texManager.LoadCatalogue());
    EXPECT_EQ("JPG:  Failed to open 'data\\textures\\rahmen.jpg'", Lines().back());
    EXPECT_EQ(0u, texManager.textures[kFrameSlot]);
    EXPECT_EQ(before + 8, LiveTextures()) << "rows 1 to 8 and nothing else";
    EXPECT_TRUE(Near(TexturePixel(kWaterSlot, 8, 8), {40, 80, 120}));
    EXPECT_EQ("", GLErrors());
}

TEST_F(LoadingScreenTest, LoadingScreenPictureGoesToSlotZeroWithoutAStep) {
    EXPECT_EQ(0, texManager.LoadLoadingScreen()) << "no picture yet";
    EXPECT_EQ("JPG:  Failed to open 'data\\textures\\loading.jpg'", Lines().back());
    WriteFileBytes("data/textures/loading.jpg", EncodeJpeg(Quadrants(64, 64), JpegKind::Colour));
    ASSERT_EQ(1, texManager.LoadLoadingScreen());
    EXPECT_EQ("TEXM: Created Texture -> [0] TEX_LINEAR", Lines().back());
    EXPECT_EQ(0, swaps);
}

TEST_F(LoadingScreenTest, FadesAndStepsDrawThePictureAndTheBar) {
    WriteFileBytes("data/textures/loading.jpg", EncodeJpeg(Solid(64, 64, 128, 128, 128), JpegKind::Colour));
    ASSERT_EQ(1, texManager.LoadLoadingScreen());
    texManager.progressX = -texManager.barHalfWidth;
    texManager.progressStep = 0.5f / 37;
    RecordFrames();
    texManager.FadeInLoadingScreen();
    for (int step = 0; step < 37; ++step)
        texManager.DrawLoadingStep();
    texManager.FadeOutLoadingScreen();
    ASSERT_EQ(237u, frames.size());
    EXPECT_EQ("", GLErrors());

    // Fade-in: black to nearly full brightness, the frame with it, no filled part.
    EXPECT_LE(frames[0].centre, 1);
    EXPECT_NEAR(64, frames[50].centre, 3);
    EXPECT_NEAR(127, frames[99].centre, 3);
    EXPECT_NEAR(127, frames[99].barMiddle, 3) << "the fade-in draws no filled part";
    EXPECT_GE(frames[99].frameEdge, 240) << "the bar's frame";
    for (int i = 1; i < 100; ++i)
        EXPECT_GE(frames[i].centre, frames[i - 1].centre);

    // Steps: the first has an empty bar, the filled part grows from the left.
    const Frame& first = frames[100];
    EXPECT_NEAR(128, first.centre, 3);
    EXPECT_NEAR(128, first.barLeft, 3) << "zero width on the first step";
    const Frame& half = frames[100 + 19]; // progress edge just right of the middle
    EXPECT_NEAR(ExpectedFill(185, -0.25f + 19 * (0.5f / 37)), half.barLeft, 4)
        << "75 per cent black at the left end";
    EXPECT_NEAR(ExpectedFill(320, -0.25f + 19 * (0.5f / 37)), half.barMiddle, 4);
    EXPECT_NEAR(128, half.barRight, 3);
    const Frame& last = frames[136];
    EXPECT_GT(last.barRight, 200) << "white at the progress edge";
    EXPECT_GT(last.barMiddle, last.barLeft);
    EXPECT_GE(last.frameEdge, 250);
    EXPECT_NEAR(0.25f, texManager.progressX, 1e-5) << "37 steps fill the bar";

    // Fade-out: the full bar fades with the picture down to black.
    const Frame& out = frames[137];
    EXPECT_NEAR(128, out.centre, 3);
    EXPECT_GT(out.barRight, 200);
    EXPECT_NEAR(64, frames[187].centre, 3);
    EXPECT_LE(frames[236].centre, 3);
    EXPECT_LE(frames[236].barRight, 4);
    EXPECT_TRUE(glIsEnabled(GL_BLEND)) << "blending stays on for the demo's first frame";
    EXPECT_FLOAT_EQ(0.01f, texManager.fadeLevel);
}

TEST_F(LoadingScreenTest, ThePictureIsUprightOnTheScreen) {
    WriteFileBytes("data/textures/loading.jpg", EncodeJpeg(Quadrants(64, 64), JpegKind::Colour));
    ASSERT_EQ(1, texManager.LoadLoadingScreen());
    texManager.progressX = -texManager.barHalfWidth;
    texManager.DrawLoadingStep();
    const Rgb topLeft = Pixel(40, 440), bottomRight = Pixel(600, 40);
    EXPECT_GT(topLeft.r, 200);
    EXPECT_LT(topLeft.g, 40);
    EXPECT_GT(bottomRight.g, 200);
    EXPECT_GT(bottomRight.b, 200);
    EXPECT_EQ(1, swaps);
}
