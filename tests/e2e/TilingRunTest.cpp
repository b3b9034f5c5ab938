// The real vemtra under i3, a tiling window manager (on the test's Xvfb, with a minimal
// configuration), with a PulseAudio server as a viewer's desktop has one, and keys held
// as a person holds them on whatever has the focus. i3 tiles a window over the screen
// whatever size it asked for: the picture stays 4:3 between black bars inside it and an
// S shot is the picture, not a corner of the window; the "Desktop" entry's fullscreen
// window does the same, runs to its end and ends with exit code 0 also when the sound
// server dies in the middle of it; Escape and i3's own close end a run too.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/DemoHarness.h"
#include "tests/e2e/DemoRunSteps.h"
#include "tests/e2e/DesktopSession.h"
#include "tests/e2e/PulseServer.h"
#include "tests/e2e/ScreenPictures.h"
#include "tests/e2e/TilingWindowManager.h"
#include "tests/support/TestSupport.h"

namespace {

class TilingRun : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.running()) << "Xvfb did not start";
        ASSERT_TRUE(manager.running()) << "i3 did not start";
        ASSERT_TRUE(sound.running()) << "PulseAudio did not start: " << sound.Describe();
    }
    std::unique_ptr<DemoProcess> Start(unsigned char resolution, bool fullscreen) {
        WriteSettings(folder, resolution, fullscreen);
        return std::make_unique<DemoProcess>(server, folder, sound.Environment());
    }
    HoldKeyFunction Keyboard(DemoProcess& demo) {
        return [&demo](const std::string& key, double seconds) { demo.HoldKeyOnFocus(key, seconds); };
    }
    XvfbServer server;
    TilingWindowManager manager{server};
    PulseServer sound;
    RunFolder folder;
};

TEST_F(TilingRun, ATiledWindowShowsThePictureBetweenBarsAndEndsByEscape) {
    std::unique_ptr<DemoProcess> demo = Start(k512x384, false);
    const std::string window = RunToTheLoop(*demo, folder, Keyboard(*demo));
    ASSERT_FALSE(window.empty());
    // i3 gives the window the screen below its title, not the 512 x 384 it asked for.
    const WindowGeometry geometry = demo->Geometry(window);
    EXPECT_GT(geometry.width, 1200);
    EXPECT_GT(geometry.height, 900);
    const PictureBox area = FourByThreeArea(geometry.width, geometry.height);
    EXPECT_TRUE(folder.LogHas("      width = " + std::to_string(area.width) +
                              ", height = " + std::to_string(area.height) + ", bpp = 32, fullscreen = 0"))
        << "the log names the size drawn, " << Describe(area);

    RgbPicture seen;
    EXPECT_TRUE(WaitForPictureArea(server.display(), window, area, 30, seen))
        << "waited 30 s for the picture in " << Describe(area) << " between black bars; the lit part is "
        << Describe(LitBounds(seen));
    SaveScreenForReview(server, "i3_tiled_screen");
    const RgbPicture shot = TakeShot(folder, Keyboard(*demo), 0);
    EXPECT_EQ(shot.width, area.width);
    EXPECT_EQ(shot.height, area.height);
    EXPECT_EQ(LitBounds(shot), (PictureBox{0, 0, area.width, area.height}))
        << "the shot is the picture without the bars";
    SavePictureForReview(shot, "i3_tiled_shot");

    demo->HoldKeyOnFocus("Escape", kKeyHoldSeconds);
    ASSERT_TRUE(EndsWith(*demo, 0, 60)) << "after Escape";
    EXPECT_TRUE(folder.LogHas("DXIN: 'ESC' pressed"));
    EXPECT_EQ(folder.Output(), "") << "printed on the terminal";
}

// The "Desktop" entry's fullscreen window on the 1280 x 1024 screen, left alone to its
// end; its sound server is killed in the middle of the run.
TEST_F(TilingRun, FullscreenRunsToItsEndAlsoWhenTheSoundServerDies) {
    std::unique_ptr<DemoProcess> demo = Start(kDesktopEntry, true);
    const std::string window = RunToTheLoop(*demo, folder, Keyboard(*demo));
    ASSERT_FALSE(window.empty());
    const auto start = std::chrono::steady_clock::now();
    const WindowGeometry geometry = demo->Geometry(window);
    EXPECT_EQ(geometry.width, 1280);
    EXPECT_EQ(geometry.height, 1024);
    EXPECT_TRUE(folder.LogHas("      width = 1280, height = 960, bpp = 32, fullscreen = 1"));
    EXPECT_EQ(sound.Streams(), 1) << "the music does not play on the sound server";

    RgbPicture seen;
    const PictureBox area = {0, 32, 1280, 960};
    EXPECT_TRUE(WaitForPictureArea(server.display(), window, area, 30, seen))
        << "waited 30 s for the picture in " << Describe(area) << " between black bars; the lit part is "
        << Describe(LitBounds(seen));
    SaveScreenForReview(server, "i3_fullscreen_screen");
    const RgbPicture shot = TakeShot(folder, Keyboard(*demo), 0);
    EXPECT_EQ(shot.width, 1280);
    EXPECT_EQ(shot.height, 960);
    EXPECT_EQ(LitBounds(shot), (PictureBox{0, 0, 1280, 960}));

    PauseUntil(start, 30.0); // scene 3
    sound.Kill();
    ASSERT_TRUE(EndsWith(*demo, 0, 150)) << "the demo's own end";
    EXPECT_GT(Seconds(start), 85.0) << "the run ended before the demo's end";
    EXPECT_TRUE(folder.LogHas("MWND: TerminateApplication"));
    EXPECT_FALSE(folder.LogHas("DXIN: 'ESC' pressed"));
    EXPECT_EQ(folder.LogLines().back(), "Vemtra v" VEMTRA_VERSION " - End Logging");
}

TEST_F(TilingRun, TheWindowManagersCloseEndsTheRun) {
    std::unique_ptr<DemoProcess> demo = Start(k320x240, false);
    const std::string window = RunToTheLoop(*demo, folder, Keyboard(*demo));
    ASSERT_FALSE(window.empty());
    manager.CloseFocusedWindow();
    ASSERT_TRUE(EndsWith(*demo, 0, 60)) << "after i3's close";
    EXPECT_TRUE(folder.LogHas("MWND: 'CLOSE' pressed"));
}

} // namespace
