// The real vemtra from the dialog to its end: a run left alone in the dialog's default
// mode (800 x 600 fullscreen, on Xorg's dummy driver, whose mode switches are real) plays
// the whole demo on the switched screen and ends by itself with a log that is, line for
// line, the complete sequence of a normal run, S held three times during it leaves three
// screenshots that show the scene of their moment, and the end gives the desktop its mode
// back; under Xvfb, Escape in scene 3 of a windowed run without its soundtrack ends it
// cleanly, and a missing catalogue picture or loading picture fails start-up with the
// error dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/DemoHarness.h"
#include "tests/e2e/DemoRunSteps.h"
#include "tests/support/TestSupport.h"

namespace {

const char* const kErrorDialog = "^Vemtra ERROR$";

struct CatalogueRow {
    int slot;
    const char* file;
    const char* mode;
};

// The texture catalogue in its loading order.
const CatalogueRow kCatalogue[] = {
    {1, "font.jpg", "TEX_LINEAR"},          {40, "tornskyft.jpg", "TEX_MIPMAP"},
    {41, "tornskybk.jpg", "TEX_MIPMAP"},    {42, "tornskylf.jpg", "TEX_MIPMAP"},
    {43, "tornskyrt.jpg", "TEX_MIPMAP"},    {2, "water.jpg", "TEX_MIPMAP"},
    {3, "berge.jpg", "TEX_MIPMAP"},         {4, "envi1.jpg", "TEX_LINEAR"},
    {5, "rahmen.jpg", "TEX_LINEAR"},        {6, "rahmen_maske.jpg", "TEX_LINEAR"},
    {8, "credits.jpg", "TEX_LINEAR"},       {9, "credits_maske.jpg", "TEX_LINEAR"},
    {7, "greets.jpg", "TEX_LINEAR"},        {11, "filter2.jpg", "TEX_LINEAR"},
    {15, "intro1.jpg", "TEX_LINEAR"},       {16, "intro2.jpg", "TEX_LINEAR"},
    {17, "intro3.jpg", "TEX_LINEAR"},       {20, "cave_0.jpg", "TEX_MIPMAP"},
    {21, "cave_1.jpg", "TEX_MIPMAP"},       {22, "cave_2.jpg", "TEX_MIPMAP"},
    {23, "cave_3.jpg", "TEX_MIPMAP"},       {30, "nebular_ft.jpg", "TEX_MIPMAP"},
    {31, "nebular_bk.jpg", "TEX_MIPMAP"},   {32, "nebular_ft.jpg", "TEX_MIPMAP"},
    {33, "nebular_rt.jpg", "TEX_MIPMAP"},   {34, "nebular_up.jpg", "TEX_MIPMAP"},
    {35, "nebular_ft.jpg", "TEX_MIPMAP"},   {60, "discobasis_0.jpg", "TEX_MIPMAP"},
    {61, "discobasis_1.jpg", "TEX_MIPMAP"}, {62, "discobasis_2.jpg", "TEX_MIPMAP"},
    {63, "discobasis_3.jpg", "TEX_MIPMAP"}, {64, "discobasis_4.jpg", "TEX_MIPMAP"},
    {65, "discobasis_5.jpg", "TEX_MIPMAP"},
};
constexpr int kCatalogueRows = sizeof kCatalogue / sizeof kCatalogue[0];

using Lines = std::vector<std::string>;

void Append(Lines& lines, const Lines& more) {
    lines.insert(lines.end(), more.begin(), more.end());
}

Lines InputCreation() {
    return {
        "DXIN: Try to Create DirectInput MainObject", "DXIN: Success to Create DirectInput MainObject",
        "DXIN: Try to Create Keyboard MainObject",    "DXIN: Success to Create Keyboard MainObject",
        "DXIN: Try to Set Keyboard DataFormat",       "DXIN: Success to Set Keyboard DataFormat",
        "DXIN: Try to Set Keyboard Behaviour",        "DXIN: Success to Set Keyboard Behaviour",
        "DXIN: Try to Create Mouse MainObject",       "DXIN: Success to Create Mouse MainObject",
        "DXIN: Try to Set Mouse DataFormat",          "DXIN: Success to Set Mouse DataFormat",
        "DXIN: Try to Set Mouse Behaviour",           "DXIN: Success to Set Mouse Behaviour",
    };
}

Lines PictureLoad(const std::string& file, int slot, const std::string& mode) {
    const std::string path = "'data\\textures\\" + file + "'";
    return {"JPG:  Try to open " + path, "JPG:  Success to open " + path, "JPG:  Specifications of " + path,
            "      width = <any>, height = <any>, channels = 3",
            "TEXM: Created Texture -> [" + std::to_string(slot) + "] " + mode};
}

// Start-up up to and including the first `rows` rows of the catalogue.
Lines StartupThroughCatalogue(int rows) {
    Lines lines = InputCreation();
    Append(lines, PictureLoad("loading.jpg", 0, "TEX_LINEAR"));
    Append(lines, {"TEXM: Created Screenshots Directory 'data\\shots'", "TEXM: Deleted old Screenshots"});
    for (int row = 0; row < rows; ++row)
        Append(lines, PictureLoad(kCatalogue[row].file, kCatalogue[row].slot, kCatalogue[row].mode));
    return lines;
}

Lines StartupObjects() {
    return {
        "CAM:  Creating CiCamera",
        "TFNT: Creating Texture Font",
        "DLST: 'BERGE_3D' ID = <any>",
        "DLST: 'CAVE_3D' ID = <any>",
        "DLST: 'SPACE_3D' ID = <any>",
        "FXGL: Creating Effect 'fxGLskybox'",
        "FXGL: Creating Effect 'fxGLwobble'",
        "FXGL: Creating Effect 'fxGLplanes'",
        "OB3D: Creating Ci3dObjects",
        "OB3D: Creating CiQuadratics",
        "OB3D: Creating CiMetaballs",
        "FXGL: Creating Effect 'fxGLtvsnow'",
        "FXGL: 'fxGLtvsnow' applied to Texture -> [50] [512, 512] TEX_LINEAR",
        "FXGL: Creating Effect 'fxGLdesignlines'",
        "FXGL: Creating Effect 'fxGLfader'",
        "FXGL: Creating Effect 'fxGLscroll'",
        "FXGL: Creating Effect 'fxGLscroll'",
        "LITE: Created Light -> [0]",
        "      XYZ position (0.00, 50.00, 0.00)",
        "      RGB ambient  (0.50, 0.50, 0.50)",
        "      RGB diffuse  (1.00, 1.00, 1.00)",
        "LITE: Created Light -> [1]",
        "      XYZ position (0.00, 0.00, 5.00)",
        "      RGB ambient  (0.50, 0.50, 0.50)",
        "      RGB diffuse  (1.00, 1.00, 1.00)",
    };
}

// Shut-down after a whole start-up, from the frame rate to the end of the log.
Lines FullShutdown() {
    return {
        "MWND: DeInitialize",
        "MWND: Average FPS: <any>",
        "TEXM: Deleting Textures [100]",
        "TFNT: Deleting Texture Font",
        "FXGL: Deleting Effect 'fxGLtvsnow'",
        "FXGL: Deleting Effect 'fxGLdesignlines'",
        "FXGL: Deleting Effect 'fxGLskybox'",
        "OB3D: Deleting Ci3dObjects",
        "OB3D: Deleting CiQuadratics",
        "OB3D: Deleting CiMetaballs",
        "FXGL: Deleting Effect 'fxGLplanes'",
        "FXGL: Deleting Effect 'fxGLscroll'",
        "FXGL: Deleting Effect 'fxGLscroll'",
        "FXGL: Deleting Effect 'fxGLwobble'",
        "DXIN: Kill Keyboard",
        "DXIN: Kill Mouse",
        "DXIN: Release DirectInput MainObject",
        "CAM:  Deleting CiCamera",
        "FXGL: Deleting Effect 'fxGLfader'",
        "MWND: DestroyWindowGL",
        "MWND: UnregisterWindowClass",
        "",
        "Vemtra v" VEMTRA_VERSION " - End Logging",
    };
}

// A normal run's log, with the lines of its frames between joining the loop and the
// end of the loop; the shell's lines those of a 640 x 480 windowed run unless given.
Lines NormalRun(const Lines& frameLines, const Lines& shellLines = ShellStartLines()) {
    Lines lines = shellLines;
    Append(lines, StartupThroughCatalogue(kCatalogueRows));
    Append(lines, StartupObjects());
    Append(lines, {"MWND: Success to Initialize", "MWND: Joining Loop"});
    Append(lines, frameLines);
    Append(lines, FullShutdown());
    return lines;
}

using WholeRun = XvfbRun;

// The whole demo on Xorg's dummy driver, in the mode the dialog offers first.
class WholeFullscreenRun : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.running()) << "Xorg did not start: " << server.Describe();
        ASSERT_EQ(server.ScreenSize(), kDesktop);
    }
    static constexpr const char* kDesktop = "1280x1024";
    XorgServer server;
};

TEST_F(WholeFullscreenRun, ARunLeftAloneEndsByItselfWithTheCompleteLogThreeScreenshotsAndTheDesktopBack) {
    RunFolder folder;
    WriteSettings(folder, k800x600, true);
    DemoProcess demo(server, folder);
    // Demo time 0 is when the loop starts, just after its log line is written.
    const std::string window = RunToTheLoop(demo, folder);
    ASSERT_FALSE(window.empty());
    const auto start = std::chrono::steady_clock::now();
    ExpectFullscreenIn800x600(server, demo, window);

    // Well inside scene 1, scene 3 (before its snow) and scene 5.
    const double shotTimes[] = {10.0, 27.0, 60.0};
    for (double at : shotTimes) {
        PauseUntil(start, at);
        if (at == shotTimes[0])
            SaveScreenForReview(server, "fullscreen_800x600");
        demo.HoldKey(window, "s", 0.3);
    }
    ASSERT_TRUE(EndsWith(demo, 0, 150)) << "the demo's own end";
    // The demo lasts 87.5 s; a slow machine may take a little longer to close.
    EXPECT_GT(Seconds(start), 85.0);
    EXPECT_EQ(server.ScreenSize(), kDesktop) << "the desktop's mode after the end";
    SaveScreenForReview(server, "desktop_after_the_end");

    ExpectLogMatches(folder.LogLines(),
                     NormalRun({ShotLine(0), ShotLine(1), ShotLine(2), "MWND: TerminateApplication"},
                               ShellStartLines(800, 600, true)));

    // The shots are the fullscreen picture, scene by scene.
    const std::vector<unsigned char> shots[] = {
        ReadFileBytes(ShotPath(folder, 0)),
        ReadFileBytes(ShotPath(folder, 1)),
        ReadFileBytes(ShotPath(folder, 2)),
    };
    for (const std::vector<unsigned char>& shot : shots)
        EXPECT_EQ(shot.size(), 18u + 800u * 600u * 3u);
    EXPECT_FALSE(FileExists(ShotPath(folder, 3)));

    // Scene 1: sky above, blue-green water below.
    const Colour sky = BandColour(shots[0], 0.0, 0.15), water = BandColour(shots[0], 0.85, 1.0);
    EXPECT_GT(sky.r + sky.g + sky.b, 3 * 35.0) << "the sky at 10 s";
    EXPECT_GT(water.b, water.r) << "the water at 10 s";
    EXPECT_GT(water.g, water.r) << "the water at 10 s";
    // Scene 3: green on black.
    const Colour lattice = BandColour(shots[1], 0.0, 1.0);
    EXPECT_GT(lattice.g, 2 * lattice.r) << "the lattice at 27 s";
    EXPECT_GT(lattice.g, 2 * lattice.b) << "the lattice at 27 s";
    EXPECT_LT(lattice.g, 120) << "the lattice at 27 s";
    // Scene 5: the space flight, blue and purple, not black.
    const Colour space = BandColour(shots[2], 0.0, 1.0);
    EXPECT_GT(space.r + space.g + space.b, 3 * 12.0) << "the space flight at 60 s";
    EXPECT_GE(space.b, space.r) << "the space flight at 60 s";
    EXPECT_LT(space.g, 2 * space.b) << "the space flight at 60 s";
}

// Escape in the middle of scene 3 ends the run at once and cleanly. The soundtrack is
// missing: the demo runs all the same, silently, and nothing in the log tells of it.
TEST_F(WholeRun, EscapeInScene3EndsTheRunWithoutItsSoundtrackToo) {
    RunFolder folder;
    std::filesystem::remove(folder.File("data/music"));
    WriteSettings(folder, k640x480, false);
    DemoProcess demo(server, folder);
    const std::string window = RunToTheLoop(demo, folder);
    ASSERT_FALSE(window.empty());
    const auto start = std::chrono::steady_clock::now();
    PauseUntil(start, 29.0);
    demo.HoldKey(window, "Escape", 0.3);
    ASSERT_TRUE(EndsWith(demo, 0, 30)) << "after Escape";
    EXPECT_LT(Seconds(start), 40.0);
    ExpectLogMatches(folder.LogLines(), NormalRun({"DXIN: 'ESC' pressed", "MWND: TerminateApplication"}));
}

// A start-up that fails shows the error dialog; Return closes it and the run ends
// after a shut-down of what had been made.
struct MissingPicture {
    const char* file;
    int rowsLoaded; // catalogue rows loaded before the failure (-1: the loading picture)
};

void PrintTo(const MissingPicture& missing, std::ostream* out) {
    *out << missing.file;
}

class FailedStartup : public WholeRun, public ::testing::WithParamInterface<MissingPicture> {};

TEST_P(FailedStartup, StopsAtTheMissingPictureWithTheErrorDialog) {
    const MissingPicture& missing = GetParam();
    RunFolder folder;
    folder.CopyTexturesWithout(missing.file);
    WriteSettings(folder, k640x480, false);
    DemoProcess demo(server, folder);
    ASSERT_FALSE(ExecuteTheDialog(demo).empty());
    const std::string error = AwaitWindow(demo, kErrorDialog, "the error dialog");
    ASSERT_FALSE(error.empty());
    EXPECT_TRUE(demo.FindWindow(kDemoWindowTitle, 0).empty())
        << "the demo window stays behind the error dialog";
    demo.PressKey(error, "Return");
    ASSERT_TRUE(EndsWith(demo, 0, 30));

    const Lines log = folder.LogLines();
    Lines expected = ShellStartLines();
    const std::string path = std::string("'data\\textures\\") + missing.file + "'";
    if (missing.rowsLoaded < 0) {
        Append(expected, InputCreation());
    } else {
        Append(expected, StartupThroughCatalogue(missing.rowsLoaded));
    }
    Append(expected,
           {"JPG:  Try to open " + path, "JPG:  Failed to open " + path, "MWND: Failed to Initialize"});
    // What the error path and the shut-down of the objects made so far write is the
    // shell's business; the frame rate line and the end are the same every time.
    ASSERT_GE(log.size(), expected.size());
    ExpectLogMatches(Lines(log.begin(), log.begin() + expected.size()), expected);
    EXPECT_NE(std::find(log.begin(), log.end(), "MWND: Average FPS: Not Available"), log.end());
    EXPECT_EQ(std::find(log.begin(), log.end(), "MWND: Joining Loop"), log.end());
    EXPECT_EQ(log.back(), "Vemtra v" VEMTRA_VERSION " - End Logging");
}

INSTANTIATE_TEST_SUITE_P(Pictures, FailedStartup,
                         ::testing::Values(MissingPicture{"greets.jpg", 12},
                                           MissingPicture{"loading.jpg", -1}),
                         [](const ::testing::TestParamInfo<MissingPicture>& info) {
                             return info.param.rowsLoaded < 0 ? std::string("LoadingPicture")
                                                              : std::string("CatalogueRow13");
                         });

} // namespace
