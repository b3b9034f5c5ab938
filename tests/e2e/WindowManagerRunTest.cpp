// The real vemtra under a real window manager (openbox on the test's Xvfb), driven by
// keys sent to whatever has the focus, as a viewer's keyboard is: the dialog and the
// demo window take the keyboard without a click, the windowed client area has the
// chosen size; in one whole run, stopped and continued it holds its time, minimised
// before scene 3 and restored after it goes on at the current demo time in scene 4, and
// minimised again still ends by itself; after a refused mode switch the framed window
// keeps the requested outer size, and Escape on the focus ends it.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "tests/e2e/DemoHarness.h"
#include "tests/e2e/DemoRunSteps.h"
#include "tests/support/LinesInOrder.h"
#include "tests/support/TestSupport.h"

namespace {

class WindowManagerRun : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.running()) << "Xvfb did not start";
        ASSERT_TRUE(manager.running()) << "openbox did not start";
    }
    XvfbServer server;
    WindowManager manager{server};
};

// One whole run, driven only by keys on the focus: S taken in scene 1; stopped (SIGSTOP)
// for a while and continued, the run holds its time as its music does; minimised from
// before scene 3 until after it, it goes on at the current demo time and shows scene 4;
// minimised again it still ends by itself at its end, that much later.
TEST_F(WindowManagerRun, KeysReachTheDialogAndTheDemoAndAStoppedOrMinimisedRunGoesOnInTimeToItsEnd) {
    constexpr double kStoppedSeconds = 6.0;
    constexpr double kDemoSeconds = 87.5;
    RunFolder folder;
    WriteSettings(folder, k640x480, false);
    DemoProcess demo(server, folder);
    const std::string dialog = AwaitWindow(demo, kConfigDialogTitle, "the configuration dialog");
    ASSERT_FALSE(dialog.empty());
    ASSERT_TRUE(WaitForFocus(demo, dialog, 10)) << "the dialog has no focus";
    SaveScreenForReview(server, "openbox_dialog");
    demo.PressKeyOnFocus("Return");
    const std::string window =
        AwaitWindow(demo, kDemoWindowTitle, "the demo window after Return on the dialog");
    ASSERT_FALSE(window.empty());
    const WindowGeometry client = demo.Geometry(window);
    EXPECT_EQ(client.width, 640);
    EXPECT_EQ(client.height, 480);
    ASSERT_TRUE(AwaitLogLine(demo, folder, kLoopJoinedLine, kStartupSeconds));
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(WaitForFocus(demo, window, 10)) << "the demo window has no focus";

    PauseUntil(start, 3.0);
    demo.HoldKeyOnFocus("s", 0.3);
    EXPECT_TRUE(AwaitLogLine(demo, folder, ShotLine(0), 10)) << "S did not reach the demo";
    // Stopped in scene 1: from here on, demo time is the wall clock's less the stop.
    PauseUntil(start, 4.0);
    demo.Signal(SIGSTOP);
    PauseUntil(start, 4.0 + kStoppedSeconds);
    demo.Signal(SIGCONT);
    // Hidden from before scene 3 until after it (demo time 6 s to 36.5 s).
    PauseUntil(start, 6.0 + kStoppedSeconds);
    demo.Minimise(window);
    // The window manager hides it on its own time: wait for that, with a deadline.
    EXPECT_TRUE(WaitUntil([&] { return demo.FindWindow(kDemoWindowTitle, 0).empty(); }, 10))
        << "waited 10 s for the window to be minimised";
    PauseUntil(start, 36.5 + kStoppedSeconds);
    demo.Restore(window);
    ASSERT_FALSE(AwaitWindow(demo, kDemoWindowTitle, "the restored window", 10).empty());
    ASSERT_TRUE(WaitForFocus(demo, window, 10)) << "the restored window has no focus";
    PauseUntil(start, 38.0 + kStoppedSeconds);
    SaveScreenForReview(server, "openbox_restored_in_scene4");
    demo.HoldKeyOnFocus("s", 0.3);
    ASSERT_TRUE(AwaitLogLine(demo, folder, ShotLine(1), 10)) << "S did not reach the restored demo";

    // Scene 1 before, the lit brown cave of scene 4 after: the demo time went on while
    // the window was away (a paused clock would still be in scene 1).
    const std::vector<unsigned char> before = ReadFileBytes(ShotPath(folder, 0));
    const std::vector<unsigned char> after = ReadFileBytes(ShotPath(folder, 1));
    ASSERT_EQ(before.size(), 18u + 640u * 480u * 3u);
    ASSERT_EQ(after.size(), 18u + 640u * 480u * 3u);
    const Colour water = BandColour(before, 0.85, 1.0);
    EXPECT_GT(water.b, water.r) << "scene 1's water";
    const Colour cave = BandColour(after, 0.0, 1.0);
    EXPECT_GT(cave.r + cave.g + cave.b, 3 * 18.0) << "scene 4's lit cave";
    EXPECT_GT(cave.r, cave.b) << "scene 4's brown cave";
    EXPECT_LT(cave.g, 2 * cave.r) << "not scene 3's green lattice";

    demo.Minimise(window);
    EXPECT_TRUE(WaitUntil([&] { return demo.FindWindow(kDemoWindowTitle, 0).empty(); }, 10))
        << "waited 10 s for the window to be minimised again";
    ASSERT_TRUE(EndsWith(demo, 0, kDemoSeconds + kStoppedSeconds + 30)) << "the demo's own end, minimised";
    // Without the hold the end would come 87.5 s after the start, stopped time included.
    EXPECT_GT(Seconds(start), kDemoSeconds + kStoppedSeconds - 1.0);
    EXPECT_LT(Seconds(start), kDemoSeconds + kStoppedSeconds + 10.0);
    EXPECT_EQ(folder.Output(), "") << "printed on the terminal";
    const std::vector<std::string> log = folder.LogLines();
    EXPECT_TRUE(LinesInOrder(log, {kLoopJoinedLine, ShotLine(0), ShotLine(1), "MWND: TerminateApplication",
                                   "MWND: DeInitialize", "MWND: DestroyWindowGL", "",
                                   "Vemtra v" VEMTRA_VERSION " - End Logging"}));
    EXPECT_EQ(std::find(log.begin(), log.end(), "MWND: 'CLOSE' pressed"), log.end()) << "it ended by itself";
}

TEST_F(WindowManagerRun, ARefusedSwitchKeepsTheRequestedOuterSize) {
    RunFolder folder;
    DemoProcess demo(server, folder);
    const std::string dialog = AwaitWindow(demo, kConfigDialogTitle, "the configuration dialog");
    ASSERT_FALSE(dialog.empty());
    ASSERT_TRUE(WaitForFocus(demo, dialog, 10)) << "the dialog has no focus";
    demo.PressKeyOnFocus("Return");
    // Xvfb offers only its own size: the default 800 x 600 fullscreen is refused.
    const std::string box = AwaitWindow(demo, kErrorBoxTitle, "the mode-switch box");
    ASSERT_FALSE(box.empty());
    ASSERT_TRUE(WaitForFocus(demo, box, 10)) << "the box has no focus";
    SaveScreenForReview(server, "openbox_box_mode_switch_failed");
    demo.PressKeyOnFocus("Return");
    const std::string window = AwaitWindow(demo, kDemoWindowTitle, "the demo window after the box");
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(AwaitLogLine(demo, folder, kLoopJoinedLine, kStartupSeconds));
    const WindowGeometry outer = demo.OuterGeometry(window), client = demo.Geometry(window);
    EXPECT_EQ(outer.width, 800);
    EXPECT_EQ(outer.height, 600);
    EXPECT_LT(client.width, 800) << "the frame takes part of the window";
    EXPECT_LT(client.height, 600) << "the frame takes part of the window";
    SaveScreenForReview(server, "openbox_refused_switch_window");
    // Escape on the focus ends it (the close request itself is window-manager free and
    // has its runs without one).
    ASSERT_TRUE(WaitForFocus(demo, window, 10)) << "the demo window has no focus";
    demo.HoldKeyOnFocus("Escape", 0.3);
    ASSERT_TRUE(EndsWith(demo, 0, 30)) << "after Escape";
    EXPECT_EQ(folder.Output(), "") << "printed on the terminal";
}

} // namespace
