// The "Desktop" entry on Xorg with the dummy driver, where mode switches are real: on a
// 1920 x 1080 desktop the demo covers the screen without ever changing its mode, the
// picture stands between black bars of 240 pixels and a screenshot is 1440 x 1080; on a
// 1280 x 1024 desktop the bars are 32 pixels above and below; without "Fullscreen" the
// window has the picture's size in the middle of the screen; and a listed size on the
// same server still switches the mode and gives it back. The screens and shots are kept
// as review pictures (VEMTRA_REVIEW_PICTURES, the build's review folder under ctest).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/DemoHarness.h"
#include "tests/e2e/DemoRunSteps.h"
#include "tests/e2e/DesktopSession.h"
#include "tests/e2e/ScreenPictures.h"
#include "tests/support/TestSupport.h"

namespace {

// An Xorg server whose desktop is width x height in its own mode, from the configuration
// with the wide desktops' mode lines.
XorgScreen Desktop(int width, int height) {
    XorgScreen screen;
    screen.desktopWidth = width;
    screen.desktopHeight = height;
    screen.configuration = "xorg-dummy-desktop.conf";
    return screen;
}

// Every mode the display runs in while the watcher lives, read four times a second.
class ModeWatcher {
  public:
    explicit ModeWatcher(const XServer& server) : server_(server), thread_([this] { Watch(); }) {}
    ~ModeWatcher() { Stop(); }
    void Stop() {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
    }
    std::set<std::string> seen() {
        std::lock_guard<std::mutex> lock(mutex_);
        return seen_;
    }

  private:
    void Watch() {
        while (!stop_) {
            const std::string mode = server_.ScreenSize();
            {
                std::lock_guard<std::mutex> lock(mutex_);
                seen_.insert(mode);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
    }
    const XServer& server_;
    std::mutex mutex_;
    std::set<std::string> seen_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Pixels of the root window's colour: parts of the screen that nothing covers.
int RootColoured(const RgbPicture& picture) {
    int count = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const unsigned char* p = picture.At(x, y);
            count += p[0] == 0 && p[1] == 96 && p[2] == 0;
        }
    return count;
}

class DesktopRun : public ::testing::Test {
  protected:
    // The demo from its dialog to scene 1 shown in `area` of the window (top row first);
    // the window's id.
    std::string Start(const XServer& server, unsigned char resolution, bool fullscreen,
                      const PictureBox& area) {
        WriteSettings(folder, resolution, fullscreen);
        demo = std::make_unique<DemoProcess>(server, folder);
        const std::string dialog = AwaitWindow(*demo, kConfigDialogTitle, "the configuration dialog");
        if (dialog.empty())
            return "";
        EXPECT_TRUE(
            WaitUntil([&] { return LitBounds(CaptureWindow(server.display(), dialog)).width > 0; }, 30))
            << "waited 30 s for the dialog to be drawn";
        dialogPicture = CaptureScreen(server);
        demo->PressKey(dialog, "Return");
        const std::string window =
            AwaitWindow(*demo, kDemoWindowTitle, "the demo window after Return on the dialog");
        if (window.empty())
            return "";
        // The loading screen, once it has faded in and while the pictures load.
        if (WaitForLine(folder.LogPath(), "TEXM: Deleted old Screenshots", kStartupSeconds))
            loading = CaptureScreen(server);
        EXPECT_TRUE(AwaitLogLine(*demo, folder, kLoopJoinedLine, 300));
        RgbPicture seen;
        EXPECT_TRUE(WaitForPictureArea(server.display(), window, area, 30, seen))
            << "waited 30 s for scene 1 to fade in within " << Describe(area) << "; the lit part is "
            << Describe(LitBounds(seen));
        return window;
    }
    // S, then Escape; the shot taken.
    RgbPicture ShootAndEnd(const std::string& window) {
        demo->HoldKey(window, "s", 0.4);
        EXPECT_TRUE(AwaitLogLine(*demo, folder, ShotLine(0), 30));
        demo->HoldKey(window, "Escape", 0.4);
        EXPECT_TRUE(EndsWith(*demo, 0, 60));
        return ReadShot(ShotPath(folder, 0));
    }

    RunFolder folder;
    std::unique_ptr<DemoProcess> demo;
    RgbPicture dialogPicture;
    RgbPicture loading;
};

TEST_F(DesktopRun, FullscreenOnAWideDesktopKeepsTheModeAndShowsThePictureBetweenSideBars) {
    XorgServer server(Desktop(1920, 1080));
    ASSERT_TRUE(server.running()) << server.Describe();
    ASSERT_EQ(server.ScreenSize(), "1920x1080");
    PaintRoot(server, 0, 96, 0);
    ModeWatcher modes(server);

    const std::string window = Start(server, kDesktopEntry, true, {240, 0, 1440, 1080});
    ASSERT_FALSE(window.empty());
    const WindowGeometry geometry = demo->Geometry(window);
    EXPECT_EQ(geometry.x, 0);
    EXPECT_EQ(geometry.y, 0);
    EXPECT_EQ(geometry.width, 1920);
    EXPECT_EQ(geometry.height, 1080);

    const RgbPicture screen = CaptureScreen(server);
    ASSERT_EQ(screen.width, 1920);
    ASSERT_EQ(screen.height, 1080);
    SavePictureForReview(screen, "desktop_entry_1920x1080_screen");
    EXPECT_EQ(RootColoured(screen), 0) << "the window covers the whole screen";
    int litInBars = 0;
    for (int x = 0; x < 240; ++x)
        litInBars += LitInColumn(screen, x) + LitInColumn(screen, 1919 - x);
    EXPECT_EQ(litInBars, 0) << "black bars of 240 pixels on both sides";
    // The picture reaches both bars: its outer columns are lit.
    EXPECT_GT(LitInColumn(screen, 240), 1080 / 2);
    EXPECT_GT(LitInColumn(screen, 1679), 1080 / 2);
    EXPECT_GT(LitInRow(screen, 0), 1440 / 2);
    EXPECT_GT(LitInRow(screen, 1079), 1440 / 2);

    SavePictureForReview(dialogPicture, "desktop_entry_1920x1080_dialog");
    ASSERT_EQ(loading.width, 1920);
    SavePictureForReview(loading, "desktop_entry_1920x1080_loading");
    int loadingInBars = 0;
    for (int x = 0; x < 240; ++x)
        loadingInBars += LitInColumn(loading, x) + LitInColumn(loading, 1919 - x);
    EXPECT_EQ(loadingInBars, 0) << "the loading screen keeps to the picture area";
    EXPECT_EQ(RootColoured(loading), 0);
    // Its picture is a hair narrower than 4:3 (as in any window): it ends a few pixels
    // inside the area on both sides.
    EXPECT_GT(LitInColumn(loading, 240 + 8), 1080 / 2);
    EXPECT_GT(LitInColumn(loading, 1679 - 8), 1080 / 2);

    const RgbPicture shot = ShootAndEnd(window);
    ASSERT_EQ(shot.width, 1440);
    ASSERT_EQ(shot.height, 1080);
    SavePictureForReview(shot, "desktop_entry_1920x1080_shot");
    EXPECT_GT(LitInColumn(shot, 0), 1080 / 2) << "the shot starts at the picture, not at the bar";
    EXPECT_GT(LitInColumn(shot, 1439), 1080 / 2);

    modes.Stop();
    EXPECT_EQ(modes.seen(), (std::set<std::string>{"1920x1080"})) << "the desktop mode never changes";
    EXPECT_EQ(server.ScreenSize(), "1920x1080");
    EXPECT_TRUE(folder.LogHas(
        "      W:1440, H:1080, BPP:32, FS:1, CS:0, MIX:4, IPO:1, 16MIX:1, STR:1, DLK:1, RMP:1"));
    EXPECT_TRUE(folder.LogHas("      width = 1440, height = 1080, bpp = 32, fullscreen = 1"));
    EXPECT_EQ(ReadFileBytes(folder.SettingsPath()), SettingsFile(kDesktopEntry, true));
}

TEST_F(DesktopRun, FullscreenOnATallerDesktopHasBarsAboveAndBelow) {
    XorgServer server(Desktop(1280, 1024));
    ASSERT_TRUE(server.running()) << server.Describe();
    ASSERT_EQ(server.ScreenSize(), "1280x1024");
    PaintRoot(server, 0, 96, 0);
    ModeWatcher modes(server);

    const std::string window = Start(server, kDesktopEntry, true, {0, 32, 1280, 960});
    ASSERT_FALSE(window.empty());
    const RgbPicture screen = CaptureScreen(server);
    ASSERT_EQ(screen.width, 1280);
    ASSERT_EQ(screen.height, 1024);
    SavePictureForReview(screen, "desktop_entry_1280x1024_screen");
    EXPECT_EQ(RootColoured(screen), 0);
    int litInBars = 0;
    for (int y = 0; y < 32; ++y)
        litInBars += LitInRow(screen, y) + LitInRow(screen, 1023 - y);
    EXPECT_EQ(litInBars, 0) << "black bars of 32 pixels above and below";
    EXPECT_GT(LitInRow(screen, 32), 1280 / 2);
    EXPECT_GT(LitInRow(screen, 991), 1280 / 2);
    EXPECT_GT(LitInColumn(screen, 0), 960 / 2);
    EXPECT_GT(LitInColumn(screen, 1279), 960 / 2);

    const RgbPicture shot = ShootAndEnd(window);
    EXPECT_EQ(shot.width, 1280);
    EXPECT_EQ(shot.height, 960);
    SavePictureForReview(shot, "desktop_entry_1280x1024_shot");
    EXPECT_GT(LitInRow(shot, 0), 1280 / 2);
    EXPECT_GT(LitInRow(shot, 959), 1280 / 2);

    modes.Stop();
    EXPECT_EQ(modes.seen(), (std::set<std::string>{"1280x1024"}));
    EXPECT_TRUE(
        folder.LogHas("      W:1280, H:960, BPP:32, FS:1, CS:0, MIX:4, IPO:1, 16MIX:1, STR:1, DLK:1, RMP:1"));
}

TEST_F(DesktopRun, WithoutFullscreenTheWindowHasThePicturesSizeInTheMiddleOfTheScreen) {
    XorgServer server(Desktop(1920, 1080));
    ASSERT_TRUE(server.running()) << server.Describe();
    ModeWatcher modes(server);

    const std::string window = Start(server, kDesktopEntry, false, {0, 0, 1440, 1080});
    ASSERT_FALSE(window.empty());
    const WindowGeometry geometry = demo->Geometry(window);
    EXPECT_EQ(geometry.width, 1440);
    EXPECT_EQ(geometry.height, 1080);
    EXPECT_EQ(geometry.x, 240);
    EXPECT_EQ(geometry.y, 0);
    const RgbPicture shot = ShootAndEnd(window);
    EXPECT_EQ(shot.width, 1440);
    EXPECT_EQ(shot.height, 1080);

    modes.Stop();
    EXPECT_EQ(modes.seen(), (std::set<std::string>{"1920x1080"}));
    EXPECT_TRUE(folder.LogHas("      width = 1440, height = 1080, bpp = 32, fullscreen = 0"));
}

// The listed sizes keep their mode switch and its restore on the same server.
TEST_F(DesktopRun, AListedSizeStillSwitchesTheModeAndGivesItBack) {
    XorgServer server(Desktop(1920, 1080));
    ASSERT_TRUE(server.running()) << server.Describe();
    ModeWatcher modes(server);

    const std::string window = Start(server, k1024x768, true, {0, 0, 1024, 768});
    ASSERT_FALSE(window.empty());
    EXPECT_EQ(server.ScreenSize(), "1024x768");
    const RgbPicture shot = ShootAndEnd(window);
    EXPECT_EQ(shot.width, 1024);
    EXPECT_EQ(shot.height, 768);

    modes.Stop();
    EXPECT_EQ(modes.seen(), (std::set<std::string>{"1920x1080", "1024x768"}));
    EXPECT_EQ(server.ScreenSize(), "1920x1080") << "the desktop's mode comes back";
    EXPECT_TRUE(folder.LogHas("      width = 1024, height = 768, bpp = 32, fullscreen = 1"));
}

} // namespace
