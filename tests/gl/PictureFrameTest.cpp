// The "Desktop" window's picture area on an offscreen drawable of a desktop's size: the
// viewport and scissor box of the area, a full-screen 2D overlay confined to it, black
// bars in every shown picture whatever lay there before, the loading screen drawn in
// the area exactly as in a window of the area's own size, and a screenshot of the area.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <string>
#include <vector>

#include "app/PictureFrame.h"
#include "effects/fxGLfader.h"
#include "scenes/ObjectWiring.h"
#include "tests/gl/TextureManagerFixtures.h"

namespace {

struct Size {
    int width, height;
};

std::vector<unsigned char> ReadRgb(int x, int y, int width, int height) {
    std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

// Counts the pixels of the whole drawable inside and outside the area that are not black.
struct Census {
    long litInBars = 0;
    long darkInArea = 0;
};
Census Count(int width, int height, const PictureArea& area) {
    const std::vector<unsigned char> rgb = ReadRgb(0, 0, width, height);
    Census census;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
            const bool lit = p[0] + p[1] + p[2] > 0;
            const bool inside =
                x >= area.x && x < area.x + area.width && y >= area.y && y < area.y + area.height;
            if (!inside && lit)
                ++census.litInBars;
            if (inside && !lit)
                ++census.darkInArea;
        }
    }
    return census;
}

// An offscreen drawable of a desktop's size with the picture frame of a "Desktop"
// window in front of it, and a window record and texture manager that use it.
class DesktopDrawable {
  public:
    explicit DesktopDrawable(Size size) : frame(&context) {
        created = context.Create(size.width, size.height);
        if (!created)
            return;
        frame.Fit(size.width, size.height);
        window.hDC = &frame;
        window.hRC = &context;
        window.picture = &frame;
        window.desktop = 1;
        window.fullscreen = 1;
        window.width = frame.area().width;
        window.height = frame.area().height;
        log.Start();
        texManager.log = &log;
        texManager.window = &window;
        texManager.stepDelayMs = 0;
    }
    ~DesktopDrawable() {
        texManager.DeleteTextures();
        context.onSwap = nullptr;
        context.Destroy();
    }
    OffscreenContext context;
    PictureFrame frame;
    WindowGL window;
    Log log;
    TextureManager texManager;
    bool created = false;
};

class PictureFrameTest : public ::testing::Test {
  protected:
    ScratchDirectory scratch;
};

TEST_F(PictureFrameTest, TheAreaTakesViewportAndScissorAndTheBarsStayBlack) {
    struct Case {
        Size desktop;
        PictureArea area;
    };
    const Case cases[] = {
        {{1920, 1080}, {240, 0, 1440, 1080}},
        {{1280, 1024}, {0, 32, 1280, 960}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.desktop.width) + "x" + std::to_string(c.desktop.height));
        // Something other than black in the whole buffer, as a swapped back buffer may hold.
        OffscreenContext context;
        ASSERT_TRUE(context.Create(c.desktop.width, c.desktop.height)) << context.error();
        glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);

        PictureFrame frame(&context);
        frame.Fit(c.desktop.width, c.desktop.height);
        EXPECT_EQ(frame.area().x, c.area.x);
        EXPECT_EQ(frame.area().y, c.area.y);
        GLint viewport[4] = {}, scissor[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetIntegerv(GL_SCISSOR_BOX, scissor);
        const std::vector<GLint> expected = {c.area.x, c.area.y, c.area.width, c.area.height};
        EXPECT_EQ(std::vector<GLint>(viewport, viewport + 4), expected);
        EXPECT_EQ(std::vector<GLint>(scissor, scissor + 4), expected);
        EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));

        // A scene's clear and a full-screen 2D overlay at the area's size (a white
        // fader fully up) cover the area and nothing else.
        glClearColor(0.2f, 0.2f, 0.2f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        fxGLfader fader;
        Log log;
        HandWiring(fader, ObjectWiring{&log, nullptr, c.area.width, c.area.height});
        fader.Create();
        fader.fadeColor[0] = fader.fadeColor[1] = fader.fadeColor[2] = 1.0f;
        fader.active = 1;
        fader.alphaOut = 1.5f;
        fader.frameDelta = 0.0f;
        fader.FadeOut();
        glColorMask(GL_TRUE, GL_FALSE, GL_TRUE, GL_TRUE); // a mask left by a frame

        Census atSwap;
        context.onSwap = [&] { atSwap = Count(c.desktop.width, c.desktop.height, frame.area()); };
        frame.SwapBuffers();
        EXPECT_EQ(atSwap.litInBars, 0) << "the bars are black in the shown picture";
        EXPECT_EQ(atSwap.darkInArea, 0);
        const std::vector<unsigned char> middle =
            ReadRgb(c.area.x + c.area.width / 2, c.area.y + c.area.height / 2, 1, 1);
        EXPECT_EQ(middle, (std::vector<unsigned char>{255, 255, 255})) << "the overlay fills the area";

        // The frame's own state comes back: clear colour, colour mask, scissor box.
        GLfloat clearColour[4] = {};
        GLboolean mask[4] = {};
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);
        glGetBooleanv(GL_COLOR_WRITEMASK, mask);
        glGetIntegerv(GL_SCISSOR_BOX, scissor);
        EXPECT_FLOAT_EQ(clearColour[0], 0.2f);
        EXPECT_FALSE(mask[1]);
        EXPECT_TRUE(mask[0] && mask[2]);
        EXPECT_EQ(std::vector<GLint>(scissor, scissor + 4), expected);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        context.onSwap = nullptr;
        context.Destroy();
    }
}

// A window resized to other shapes keeps the picture in 4:3, centred.
TEST_F(PictureFrameTest, FittingAgainFollowsTheDrawable) {
    OffscreenContext context;
    ASSERT_TRUE(context.Create(1920, 1080)) << context.error();
    PictureFrame frame(&context);
    const Size sizes[] = {{1920, 1080}, {1000, 1000}, {1440, 1080}, {800, 300}};
    for (const Size& size : sizes) {
        frame.Fit(size.width, size.height);
        const PictureArea expected = FitPictureArea(size.width, size.height);
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(std::vector<GLint>(viewport, viewport + 4),
                  (std::vector<GLint>{expected.x, expected.y, expected.width, expected.height}))
            << size.width << "x" << size.height;
    }
}

// Every picture of the loading screen (first picture, fade-in, loading steps) is, inside
// the area, the same picture as in a window of the area's size; the bars stay black.
TEST_F(PictureFrameTest, TheLoadingScreenInTheAreaIsTheLoadingScreenOfTheAreasSize) {
    MakeDataFolders();
    WriteFileBytes("data/textures/loading.jpg", EncodeJpeg(Quadrants(256, 256), JpegKind::Colour));
    const Size desktop = {1920, 1080};
    const PictureArea area = FitPictureArea(desktop.width, desktop.height);

    // Every picture of the loading steps and every tenth of the fade (reading back a
    // desktop-sized picture is slow on a software renderer).
    int swap = 0;
    bool inSteps = false;
    auto run = [&](TextureManager& texManager) {
        swap = 0;
        inSteps = false;
        EXPECT_EQ(1, texManager.LoadLoadingScreen());
        texManager.FadeInLoadingScreen();
        inSteps = true;
        for (int step = 0; step < 5; ++step)
            texManager.DrawLoadingStep();
    };
    auto sampled = [&] { return inSteps || swap++ % 10 == 0; };

    std::vector<std::vector<unsigned char>> plain;
    {
        OffscreenContext context;
        ASSERT_TRUE(context.Create(area.width, area.height)) << context.error();
        Reshape(area.width, area.height);
        WindowGL window;
        window.hDC = &context;
        window.width = area.width;
        window.height = area.height;
        Log log;
        log.Start();
        TextureManager texManager;
        texManager.log = &log;
        texManager.window = &window;
        texManager.stepDelayMs = 0;
        context.onSwap = [&] {
            if (sampled())
                plain.push_back(ReadRgb(0, 0, area.width, area.height));
        };
        run(texManager);
        texManager.DeleteTextures();
        context.onSwap = nullptr;
    }

    std::vector<std::vector<unsigned char>> framed;
    long litInBars = 0;
    DesktopDrawable drawable(desktop);
    ASSERT_TRUE(drawable.created) << drawable.context.error();
    // Bars that are not black before the first picture, as a fresh back buffer may hold.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f); // as a fresh context has it
    drawable.context.onSwap = [&] {
        if (!sampled())
            return;
        framed.push_back(ReadRgb(area.x, area.y, area.width, area.height));
        litInBars += Count(desktop.width, desktop.height, area).litInBars;
    };
    run(drawable.texManager);

    ASSERT_EQ(plain.size(), framed.size());
    ASSERT_GT(plain.size(), 10u);
    for (size_t i = 0; i < plain.size(); ++i) {
        size_t differing = 0;
        for (size_t b = 0; b < plain[i].size(); ++b)
            differing += plain[i][b] != framed[i][b];
        EXPECT_EQ(differing, 0u) << "picture " << i;
    }
    EXPECT_EQ(litInBars, 0);
}

// S in a "Desktop" window: a shot of the area's size holding the area, not the bars.
TEST_F(PictureFrameTest, AShotHoldsThePictureAreaOnly) {
    MakeDataFolders();
    DesktopDrawable drawable({1920, 1080});
    ASSERT_TRUE(drawable.created) << drawable.context.error();
    const PictureArea area = drawable.frame.area();
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f); // green bars: a shot must hold none of it
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.25f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(area.x, area.y + area.height - 100, 160, 100); // red in the picture's top-left
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(area.x, area.y, area.width, area.height);

    drawable.texManager.PrepareShotDirectory();
    ASSERT_EQ(1, drawable.texManager.TakeScreenshot());
    const std::vector<unsigned char> bytes = ReadFileBytes("data/shots/VemtraShot_000.tga");
    ASSERT_EQ(1440u * 1080u * 3u + 18u, bytes.size());
    EXPECT_EQ((std::vector<unsigned char>{0xA0, 0x05, 0x38, 0x04, 0x18}),
              std::vector<unsigned char>(bytes.begin() + 12, bytes.begin() + 17));
    EXPECT_EQ((std::vector<unsigned char>{64, 0, 0}),
              std::vector<unsigned char>(bytes.begin() + 18, bytes.begin() + 21))
        << "the lower-left pixel is the picture's, not the bar's";
    const size_t topLeft = 18 + static_cast<size_t>(area.height - 1) * area.width * 3;
    EXPECT_EQ((std::vector<unsigned char>{0, 0, 255}),
              std::vector<unsigned char>(bytes.begin() + topLeft, bytes.begin() + topLeft + 3));
    const size_t topRight = topLeft + static_cast<size_t>(area.width - 1) * 3;
    EXPECT_EQ((std::vector<unsigned char>{64, 0, 0}),
              std::vector<unsigned char>(bytes.begin() + topRight, bytes.begin() + topRight + 3));
}

} // namespace
