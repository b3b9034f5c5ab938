// Start-up on an offscreen context with small pictures made by the test: the loading
// screen's pictures (the black first one, the fades and 37 steps), the log of the
// texture, font and mesh-list steps in order, the music started last, the objects
// start-up hands to the overlays, mesh lists and font and shut-down takes back, and the
// two failures that stop start-up (a missing loading picture, a missing catalogue
// picture).
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/PictureFrame.h"
#include "app/ShellState.h"
#include "effects/fxGLdesignlines.h"
#include "effects/fxGLfader.h"
#include "effects/fxGLscroll.h"
#include "effects/fxGLtvsnow.h"
#include "effects/fxGLwobble.h"
#include "resources/MeshLists.h"
#include "resources/TextureFont.h"
#include "resources/TextureManager.h"
#include "runtime/Demo.h"
#include "runtime/Music.h"
#include "scenes/DemoState.h"
#include "tests/gl/TextureManagerFixtures.h"
#include "tests/support/LinesInOrder.h"

namespace {

class DemoStartupTest : public GLTest {
  protected:
    void SetUp() override {
        GLTest::SetUp();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        log.Start();
        shell.log = &log;
        window.hDC = &context;
        window.hRC = &context;
        window.width = kWidth;
        window.height = kHeight;
        window.classInfo = &classInfo;
        context.onSwap = [this] { ++swaps; };
        MakeDataFolders();
        WriteFileBytes("data/textures/loading.jpg", EncodeJpeg(Solid(64, 64, 90, 90, 90), JpegKind::Colour));
        for (const CatalogueRow& row : kTextureCatalogue) {
            std::string path = row.path;
            std::replace(path.begin(), path.end(), '\\', '/');
            WriteFileBytes(path, EncodeJpeg(Solid(32, 32, 60, 120, 180), JpegKind::Colour));
        }
    }
    void TearDown() override {
        DeInitialize();
        context.onSwap = nullptr;
        shell.log = nullptr;
        unsetenv("SDL_AUDIODRIVER");
        GLTest::TearDown();
    }
    int Start() {
        return Initialize(&classInfo, &window, &log, kWidth, kHeight, 0, 0, false, false, false, false);
    }

    std::vector<std::string> LinesStartingWith(const std::string& prefix) {
        std::vector<std::string> found;
        for (const std::string& line : ReadLogLines())
            if (line.rfind(prefix, 0) == 0)
                found.push_back(line);
        return found;
    }

    ScratchDirectory scratch;
    Log log;
    WindowClassInfo classInfo;
    WindowGL window;
    int swaps = 0;
};

} // namespace

TEST_F(DemoStartupTest, StartUpRunsTheLoadingScreenAndEveryResourceStep) {
    // The mesh lists are logged each right before its own loading step.
    std::vector<std::pair<std::string, int>> listLinesAtSwap;
    context.onSwap = [&] {
        ++swaps;
        const std::vector<std::string> lines = ReadLogLines();
        if (!lines.empty() && lines.back().rfind("DLST:", 0) == 0)
            listLinesAtSwap.push_back({lines.back(), swaps});
    };
    ASSERT_EQ(1, Start());
    EXPECT_EQ(1 + 100 + 37 + 100, swaps) << "black picture, fade-in, 37 steps, fade-out";
    ASSERT_EQ(3u, listLinesAtSwap.size());
    const char* names[] = {"BERGE_3D", "CAVE_3D", "SPACE_3D"};
    const GLuint lists[] = {demo.BERGE_3D, demo.CAVE_3D, demo.SPACE_3D};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ("DLST: '" + std::string(names[i]) + "' ID = " + std::to_string(lists[i]),
                  listLinesAtSwap[i].first);
        EXPECT_EQ(1 + 100 + 33 + 1 + i, listLinesAtSwap[i].second) << "one step after each list";
        EXPECT_TRUE(glIsList(lists[i]));
    }
    EXPECT_EQ(34u, LinesStartingWith("JPG:  Try to open").size()) << "loading.jpg and 33 catalogue rows";
    EXPECT_EQ(34u, LinesStartingWith("TEXM: Created Texture").size() -
                       LinesStartingWith("TEXM: Created Texture -> [50]").size());
    EXPECT_EQ(1u, LinesStartingWith("TFNT: Creating Texture Font").size());
    EXPECT_EQ(1u, LinesStartingWith("TEXM: Deleted old Screenshots").size());
    EXPECT_NEAR(0.25f, objects.texManager->progressX, 1e-5) << "the bar ends full";
    EXPECT_EQ(nullptr, musicStream) << "no soundtrack in the folder: a silent demo";
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_EQ("", GLErrors());
}

// The objects come in start-up's order: the input and the texture manager on the
// window, the camera and font after the catalogue, the effects, the object container
// and the lights after the mesh lists.
TEST_F(DemoStartupTest, TheObjectsAreMadeInStartUpsOrder) {
    ASSERT_EQ(1, Start());
    EXPECT_TRUE(LinesInOrder(ReadLogLines(), {
                                                 "DXIN: Try to Create DirectInput MainObject",
                                                 "JPG:  Try to open 'data\\textures\\loading.jpg'",
                                                 "CAM:  Creating CiCamera",
                                                 "TFNT: Creating Texture Font",
                                                 "DLST: 'SPACE_3D' ID = <any>",
                                                 "FXGL: Creating Effect 'fxGLskybox'",
                                                 "FXGL: Creating Effect 'fxGLwobble'",
                                                 "FXGL: Creating Effect 'fxGLplanes'",
                                                 "OB3D: Creating Ci3dObjects",
                                                 "FXGL: Creating Effect 'fxGLtvsnow'",
                                                 "FXGL: Creating Effect 'fxGLdesignlines'",
                                                 "FXGL: Creating Effect 'fxGLfader'",
                                                 "FXGL: Creating Effect 'fxGLscroll'",
                                                 "FXGL: Creating Effect 'fxGLscroll'",
                                                 "LITE: Created Light -> [0]",
                                                 "LITE: Created Light -> [1]",
                                             }));
    EXPECT_NE(nullptr, objects.shake);
    EXPECT_EQ(nullptr, objects.aviPlayer1) << "never filled";
}

// The overlays draw through the TV snow object, the mesh lists bind the texture
// manager's slots and the font releases its lists through the window's context: all
// three are handed in by start-up, and shut-down takes back what it deletes.
TEST_F(DemoStartupTest, ShutDownTakesBackWhatStartUpHandedIn) {
    ASSERT_EQ(1, Start());
    const GLint startDepth = ModelviewDepth();
    DrawFrameOverlay();
    EXPECT_EQ(startDepth + 2, ModelviewDepth()) << "the frame overlay enters two 2D levels";
    while (ModelviewDepth() > startDepth)
        objects.tvsnow->End2D();
    const GLuint fontLists = objects.textureFont->listBase;
    ASSERT_TRUE(glIsList(fontLists));

    DeInitialize();
    EXPECT_FALSE(glIsList(fontLists)) << "the font found the window's context";
    DrawFrameOverlay();
    DrawFilterOverlay();
    EXPECT_EQ(startDepth, ModelviewDepth()) << "no overlay without the TV snow object";
    // Without a texture manager every material of the cave binds texture 0.
    const GLuint cave = static_cast<GLuint>(BuildCave3d());
    glBindTexture(GL_TEXTURE_2D, 0);
    glCallList(cave);
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(0, bound);
    glDeleteLists(cave, 1);
    EXPECT_EQ("", GLErrors());
}

TEST_F(DemoStartupTest, AMissingLoadingPictureFailsBeforeAnythingButTheBlackPicture) {
    std::remove("data/textures/loading.jpg");
    EXPECT_EQ(0, Start());
    EXPECT_EQ(1, swaps) << "only the black first picture";
    const std::vector<std::string> lines = ReadLogLines();
    EXPECT_EQ("JPG:  Failed to open 'data\\textures\\loading.jpg'", lines.back());
}

TEST_F(DemoStartupTest, AMissingCataloguePictureFailsWithTheBarPartlyFilled) {
    std::remove("data/textures/greets.jpg");
    EXPECT_EQ(0, Start());
    EXPECT_EQ(1 + 100 + 12, swaps);
    EXPECT_EQ("JPG:  Failed to open 'data\\textures\\greets.jpg'", ReadLogLines().back());
    EXPECT_EQ(0u, demo.BERGE_3D) << "nothing after the catalogue was made";
    EXPECT_EQ(nullptr, objects.textureFont);
    DeInitialize();
    const std::vector<std::string> lines = ReadLogLines();
    EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), "TEXM: Deleting Textures [100]"));
    EXPECT_EQ(nullptr, objects.texManager);
}

namespace {

// A window whose size the test changes, as a window manager or a viewer does; its
// pictures go to the offscreen context.
class ResizedWindow : public GLSurface {
  public:
    explicit ResizedWindow(GLSurface* context) : context_(context) {}
    void SwapBuffers() override { SwapSurfaceBuffers(context_); }
    bool DrawableSize(int& w, int& h) override {
        w = width;
        h = height;
        return true;
    }
    int width = 0;
    int height = 0;

  private:
    GLSurface* context_;
};

} // namespace

// The window's picture area changes after a swap; the next frame hands its size to every
// object that draws in 2D, and a window without pixels leaves the last size alone.
TEST_F(DemoStartupTest, TheObjectsTakeThePictureAreasSizeAtTheNextFrame) {
    ResizedWindow resized(&context);
    resized.width = kWidth;
    resized.height = kHeight;
    PictureFrame frame(&resized, kWidth, kHeight);
    frame.Fit(kWidth, kHeight);
    window.hDC = &frame;
    window.picture = &frame;
    ASSERT_EQ(1, Start());
    Update();
    EXPECT_EQ(kWidth, demo.screenWidth);

    struct Case {
        int width, height; // the window's new size
        int areaWidth, areaHeight;
    };
    const Case cases[] = {{900, 500, 667, 500}, {kWidth, kHeight, kWidth, kHeight}, {0, 0, kWidth, kHeight}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        resized.width = c.width;
        resized.height = c.height;
        frame.SwapBuffers();
        Update();
        EXPECT_EQ(c.areaWidth, demo.screenWidth);
        EXPECT_EQ(c.areaHeight, demo.screenHeight);
        const fxGLeffect* effects[] = {objects.wobble, objects.tvsnow,  objects.designlines,
                                       objects.fader,  objects.scroll1, objects.scroll2};
        for (const fxGLeffect* effect : effects) {
            ASSERT_NE(nullptr, effect);
            EXPECT_EQ(c.areaWidth, effect->screenWidth);
            EXPECT_EQ(c.areaHeight, effect->screenHeight);
        }
        EXPECT_EQ(c.areaWidth, objects.textureFont->screenWidth);
        EXPECT_EQ(c.areaHeight, objects.textureFont->screenHeight);
    }
    window.picture = nullptr;
    window.hDC = &context;
}
