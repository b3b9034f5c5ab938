// The real vemtra under a real window manager (openbox on the test's Xvfb), driven by
// keys sent to whatever has the focus, as a viewer's keyboard is: the dialog and the
// demo window take the keyboard without a click, the windowed client area has the
// chosen size, a run minimised before scene 3 and restored after it goes on at the
// current demo time in scene 4, and after a refused mode switch the framed window
// keeps the requested outer size.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/e2e/DemoHarness.h"
#include "tests/support/TestSupport.h"

namespace {

const char* const kConfigDialog = "^Vemtra v0\\.5 Configuration$";
const char* const kDemoWindow = "^Vemtra$";

// 640 x 480 x 32 bpp, windowed, 44100 Hz, linear interpolation, all quality boxes.
const std::vector<unsigned char> kWindowed640 = {10, 0, 0, 4, 1, 1, 1, 1, 1, 'V', 'e', 'm', 't', 'r', 'a'};

class WindowManagerRun : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.running()) << "Xvfb did not start";
        ASSERT_TRUE(manager.running()) << "openbox did not start";
    }
    // Whether the window gets the keyboard focus within a few seconds.
    static bool GetsFocus(DemoProcess& demo, const std::string& window) {
        for (int i = 0; i < 50; ++i) {
            if (demo.FocusedWindow() == window)
                return true;
            Pause(0.1);
        }
        return false;
    }
    XvfbServer server;
    WindowManager manager{server};
};

TEST_F(WindowManagerRun, KeysReachTheDialogAndTheDemoAndAMinimisedRunGoesOnInTime) {
    RunFolder folder;
    WriteFileBytes(folder.File("Vemtra.cfg"), kWindowed640);
    DemoProcess demo(server, folder);
    const std::string dialog = demo.FindWindow(kConfigDialog, 60);
    ASSERT_FALSE(dialog.empty()) << demo.Describe();
    ASSERT_TRUE(GetsFocus(demo, dialog)) << "the dialog has no focus";
    SaveScreenForReview(server, "openbox_dialog");
    demo.PressKeyOnFocus("Return");
    const std::string window = demo.FindWindow(kDemoWindow, 60);
    ASSERT_FALSE(window.empty()) << "Return did not execute the dialog: " << demo.Describe();
    const WindowGeometry client = demo.Geometry(window);
    EXPECT_EQ(client.width, 640);
    EXPECT_EQ(client.height, 480);
    ASSERT_TRUE(WaitForLine(folder.File("VemtraLog.txt"), "MWND: Joining Loop", 120)) << demo.Describe();
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(GetsFocus(demo, window)) << "the demo window has no focus";

    PauseUntil(start, 3.0);
    demo.HoldKeyOnFocus("s", 0.3);
    EXPECT_TRUE(
        WaitForLine(folder.File("VemtraLog.txt"), "TEXM: Taken Shot 'data\\shots\\VemtraShot_000.tga'", 10))
        << "S did not reach the demo";
    // Hidden from before scene 3 until after it.
    PauseUntil(start, 8.0);
    demo.Minimise(window);
    // The window manager hides it on its own time: wait for that, with a deadline.
    bool hidden = false;
    for (int i = 0; i < 50 && !hidden; ++i) {
        hidden = demo.FindWindow(kDemoWindow, 0).empty();
        if (!hidden)
            Pause(0.1);
    }
    EXPECT_TRUE(hidden) << "the window was not minimised";
    PauseUntil(start, 36.5);
    demo.Restore(window);
    ASSERT_FALSE(demo.FindWindow(kDemoWindow, 10).empty()) << "the window did not come back";
    ASSERT_TRUE(GetsFocus(demo, window)) << "the restored window has no focus";
    PauseUntil(start, 38.0);
    SaveScreenForReview(server, "openbox_restored_in_scene4");
    demo.HoldKeyOnFocus("s", 0.3);
    ASSERT_TRUE(
        WaitForLine(folder.File("VemtraLog.txt"), "TEXM: Taken Shot 'data\\shots\\VemtraShot_001.tga'", 10))
        << "S did not reach the restored demo";
    demo.HoldKeyOnFocus("Escape", 0.3);
    ASSERT_TRUE(demo.WaitForExit(30)) << "Escape did not end the run";
    EXPECT_EQ(demo.exitCode(), 0);
    EXPECT_LT(Seconds(start), 50.0);
    EXPECT_EQ(ReadFileText(folder.File("vemtra-output.txt")), "") << "printed on the terminal";

    // Scene 1 before, the lit brown cave of scene 4 after: the demo time went on while
    // the window was away (a paused clock would still be in scene 1 or 2).
    const std::vector<unsigned char> before = ReadFileBytes(folder.File("data/shots/VemtraShot_000.tga"));
    const std::vector<unsigned char> after = ReadFileBytes(folder.File("data/shots/VemtraShot_001.tga"));
    ASSERT_EQ(before.size(), 18u + 640u * 480u * 3u);
    ASSERT_EQ(after.size(), 18u + 640u * 480u * 3u);
    const Colour water = BandColour(before, 0.85, 1.0);
    EXPECT_GT(water.b, water.r) << "scene 1's water";
    const Colour cave = BandColour(after, 0.0, 1.0);
    EXPECT_GT(cave.r + cave.g + cave.b, 3 * 18.0) << "scene 4's lit cave";
    EXPECT_GT(cave.r, cave.b) << "scene 4's brown cave";
    EXPECT_LT(cave.g, 2 * cave.r) << "not scene 3's green lattice";
}

TEST_F(WindowManagerRun, ARefusedSwitchKeepsTheRequestedOuterSize) {
    RunFolder folder;
    DemoProcess demo(server, folder);
    const std::string dialog = demo.FindWindow(kConfigDialog, 60);
    ASSERT_FALSE(dialog.empty()) << demo.Describe();
    ASSERT_TRUE(GetsFocus(demo, dialog)) << "the dialog has no focus";
    demo.PressKeyOnFocus("Return");
    // Xvfb offers only its own size: the default 800 x 600 fullscreen is refused.
    const std::string box = demo.FindWindow("^Error$", 60);
    ASSERT_FALSE(box.empty()) << "no mode-switch box: " << demo.Describe();
    ASSERT_TRUE(GetsFocus(demo, box)) << "the box has no focus";
    SaveScreenForReview(server, "openbox_box_mode_switch_failed");
    demo.PressKeyOnFocus("Return");
    const std::string window = demo.FindWindow(kDemoWindow, 60);
    ASSERT_FALSE(window.empty()) << demo.Describe();
    ASSERT_TRUE(WaitForLine(folder.File("VemtraLog.txt"), "MWND: Joining Loop", 120)) << demo.Describe();
    const WindowGeometry outer = demo.OuterGeometry(window), client = demo.Geometry(window);
    EXPECT_EQ(outer.width, 800);
    EXPECT_EQ(outer.height, 600);
    EXPECT_LT(client.width, 800) << "the frame takes part of the window";
    EXPECT_LT(client.height, 600) << "the frame takes part of the window";
    SaveScreenForReview(server, "openbox_refused_switch_window");
    demo.SendCloseRequest(window);
    ASSERT_TRUE(demo.WaitForExit(60));
    EXPECT_EQ(demo.exitCode(), 0);
}

} // namespace
