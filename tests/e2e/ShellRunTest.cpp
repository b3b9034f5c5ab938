// The real vemtra under Xvfb, through its real dialog: a run closed by the window's
// close request, "Quit", the settings written by "Execute", and a working folder
// where the log cannot be created. (A run left alone to its end: WholeRunLogAndShotsTest.)
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "tests/e2e/DemoHarness.h"
#include "tests/e2e/ScreenPictures.h"
#include "tests/support/TestSupport.h"

namespace {

const char* const kConfigDialog = "^Vemtra v0\\.5 Configuration$";
const char* const kDemoWindow = "^Vemtra$";

// 640 x 480 x 32 bpp, windowed, 44100 Hz, linear interpolation, all quality boxes.
const std::vector<unsigned char> kWindowed640 = {10, 0, 0, 4, 1, 1, 1, 1, 1, 'V', 'e', 'm', 't', 'r', 'a'};

// Whether the window leaves the screen within a few seconds.
bool WaitForWindowGone(DemoProcess& demo, const std::string& window) {
    for (int i = 0; i < 100; ++i) {
        if (demo.Geometry(window).width == 0 || demo.FindWindow("^Error$", 0) != window)
            return true;
        Pause(0.05);
    }
    return false;
}

class ShellRun : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(server.running()) << "Xvfb did not start"; }
    XvfbServer server;
};

TEST_F(ShellRun, NormalRunEndsOnTheCloseRequest) {
    RunFolder folder;
    WriteFileBytes(folder.File("Vemtra.cfg"), kWindowed640);
    DemoProcess demo(server, folder);
    const std::string dialog = demo.FindWindow(kConfigDialog, 30);
    ASSERT_FALSE(dialog.empty()) << "no configuration dialog: " << demo.Describe();
    demo.PressKey(dialog, "Return");
    const std::string window = demo.FindWindow(kDemoWindow, 30);
    ASSERT_FALSE(window.empty()) << "no demo window: " << demo.Describe();
    EXPECT_TRUE(demo.FindWindow(kConfigDialog, 0).empty()) << "the dialog stays on the screen";
    const WindowGeometry geometry = demo.Geometry(window);
    EXPECT_EQ(geometry.width, 640);
    EXPECT_EQ(geometry.height, 480);
    EXPECT_EQ(geometry.x, 0);
    EXPECT_EQ(geometry.y, 0);
    ASSERT_TRUE(WaitForLine(folder.File("VemtraLog.txt"), "MWND: Joining Loop", 120))
        << "waited 120 s for the log line \"MWND: Joining Loop\": " << demo.Describe();
    demo.SendCloseRequest(window);
    ASSERT_TRUE(demo.WaitForExit(60));
    EXPECT_EQ(demo.exitCode(), 0);
    // The terminal stays quiet, also on a machine without a sound card.
    EXPECT_EQ(ReadFileText(folder.File("vemtra-output.txt")), "");

    const std::vector<std::string> log = ReadLines(folder.File("VemtraLog.txt"));
    const std::vector<std::string> expected = ShellStartLines();
    // Start-up's own lines come between these; the shell's lines frame them.
    ASSERT_GE(log.size(), expected.size());
    const size_t joined = std::find(log.begin(), log.end(), "MWND: Joining Loop") - log.begin();
    ASSERT_LT(joined, log.size());
    std::vector<std::string> shellLines(log.begin(), log.begin() + expected.size());
    ExpectLogMatches(shellLines, expected);
    EXPECT_EQ(log[joined - 1], "MWND: Success to Initialize");
    const std::vector<std::string> ending = {
        "MWND: Joining Loop", "MWND: 'CLOSE' pressed",    "MWND: TerminateApplication",
        "MWND: DeInitialize", "MWND: Average FPS: <any>",
    };
    ExpectLogMatches(std::vector<std::string>(log.begin() + joined, log.begin() + joined + ending.size()),
                     ending);
    const std::vector<std::string> last = {"MWND: DestroyWindowGL", "MWND: UnregisterWindowClass", "",
                                           "Vemtra v0.5 - End Logging"};
    ASSERT_GE(log.size(), last.size());
    ExpectLogMatches(std::vector<std::string>(log.end() - last.size(), log.end()), last);
    EXPECT_TRUE(std::regex_match(log[joined + 4], std::regex(R"(MWND: Average FPS: [0-9]+\.[0-9]{4})")));
    EXPECT_TRUE(std::regex_match(log[18], std::regex(R"(      Physical RAM [0-9]+ KB)")));
    EXPECT_TRUE(std::regex_match(log[19], std::regex(R"(      Available    [0-9]+%)")));
}

TEST_F(ShellRun, QuitLeavesWithoutAWindowAndWritesNoSettings) {
    RunFolder folder;
    DemoProcess demo(server, folder);
    const std::string dialog = demo.FindWindow(kConfigDialog, 30);
    ASSERT_FALSE(dialog.empty()) << demo.Describe();
    demo.PressKey(dialog, "Escape");
    ASSERT_TRUE(demo.WaitForExit(30));
    EXPECT_EQ(demo.exitCode(), 0);
    EXPECT_EQ(ReadLines(folder.File("VemtraLog.txt")),
              (std::vector<std::string>{"Vemtra v0.5 - Start Logging", "", "CNFG: Open Configuration Dialog",
                                        "CNFG: Try to Load 'Vemtra.cfg'", "CNFG: Failed to Load 'Vemtra.cfg'",
                                        "      Using Defaults...", "CNFG: Configuration Dialog returned Quit",
                                        "", "Vemtra v0.5 - End Logging"}));
    EXPECT_FALSE(FileExists(folder.File("Vemtra.cfg")));
}

TEST_F(ShellRun, ExecuteSavesTheDefaultsAndARefusedModeSwitchRunsWindowed) {
    RunFolder folder;
    DemoProcess demo(server, folder);
    const std::string dialog = demo.FindWindow(kConfigDialog, 30);
    ASSERT_FALSE(dialog.empty()) << demo.Describe();
    demo.PressKey(dialog, "Return");
    // Xvfb offers only its own screen size, so 800 x 600 fullscreen is refused.
    const std::string box = demo.FindWindow("^Error$", 30);
    ASSERT_FALSE(box.empty()) << "no mode-switch box";
    SaveScreenForReview(server, "box_mode_switch_failed");
    demo.PressKey(box, "Return");
    const std::string window = demo.FindWindow(kDemoWindow, 30);
    ASSERT_FALSE(window.empty()) << demo.Describe();
    EXPECT_EQ(ReadFileBytes(folder.File("Vemtra.cfg")),
              (std::vector<unsigned char>{11, 1, 0, 4, 1, 1, 1, 1, 1, 'V', 'e', 'm', 't', 'r', 'a'}));
    ASSERT_TRUE(WaitForLine(folder.File("VemtraLog.txt"), "MWND: Joining Loop", 120))
        << "waited 120 s for the log line \"MWND: Joining Loop\": " << demo.Describe();
    demo.SendCloseRequest(window);
    ASSERT_TRUE(demo.WaitForExit(60));
    EXPECT_EQ(demo.exitCode(), 0);
    const std::vector<std::string> log = ReadLines(folder.File("VemtraLog.txt"));
    EXPECT_NE(std::find(log.begin(), log.end(), "      width = 800, height = 600, bpp = 32, fullscreen = 0"),
              log.end());
}

TEST_F(ShellRun, UncreatableLogShowsTheBoxAndTheRunGoesOn) {
    RunFolder folder;
    WriteFileBytes(folder.File("Vemtra.cfg"), kWindowed640);
    // A folder in the log's place: the log cannot be created, even by root.
    mkdir(folder.File("VemtraLog.txt").c_str(), 0755);
    DemoProcess demo(server, folder);
    const std::string box = demo.FindWindow("^Logging Error$", 30);
    ASSERT_FALSE(box.empty()) << "no logging error box";
    SaveScreenForReview(server, "box_logging_error");
    demo.PressKey(box, "Return");
    const std::string dialog = demo.FindWindow(kConfigDialog, 30);
    ASSERT_FALSE(dialog.empty()) << demo.Describe();
    demo.PressKey(dialog, "Return");
    const std::string window = demo.FindWindow(kDemoWindow, 30);
    ASSERT_FALSE(window.empty()) << demo.Describe();
    // Without a log, the loading screen in the window tells that start-up goes on.
    ASSERT_TRUE(WaitUntil([&] { return LitBounds(CaptureWindow(server.display(), window)).width > 0; }, 60))
        << "waited 60 s for the loading screen in the demo window";
    demo.SendCloseRequest(window);
    ASSERT_TRUE(demo.WaitForExit(60));
    EXPECT_EQ(demo.exitCode(), 0);
}

// Boxes of a window that cannot be made: the run shows them in turn and ends. Each
// case provokes its failure in the libraries under vemtra, not in vemtra itself.
struct WindowFailure {
    const char* name;
    std::vector<std::string> serverArguments;
    std::vector<std::string> environment;
    std::vector<const char*> boxTexts; // the "Error" boxes, in order
    const char* logLine;
    int exitCode;
};

class WindowFailureRun : public ::testing::TestWithParam<WindowFailure> {};

TEST_P(WindowFailureRun, ShowsItsBoxesAndEnds) {
    XvfbServer server(GetParam().serverArguments);
    ASSERT_TRUE(server.running()) << "Xvfb did not start";
    RunFolder folder;
    WriteFileBytes(folder.File("Vemtra.cfg"), kWindowed640);
    DemoProcess demo(server, folder, GetParam().environment);
    const std::string dialog = demo.FindWindow(kConfigDialog, 30);
    ASSERT_FALSE(dialog.empty()) << demo.Describe();
    demo.PressKey(dialog, "Return");
    int shown = 0;
    for (const char* text : GetParam().boxTexts) {
        const std::string box = demo.FindWindow("^Error$", 30);
        ASSERT_FALSE(box.empty()) << "no box \"" << text << "\": " << demo.Describe();
        // The picture shows which box this is (the caption is the same).
        SaveScreenForReview(server, std::string("box_") + GetParam().name + "_" + std::to_string(++shown));
        demo.PressKey(box, "Return");
        ASSERT_TRUE(WaitForWindowGone(demo, box)) << "the box stays on the screen";
    }
    ASSERT_TRUE(demo.WaitForExit(30)) << demo.Describe();
    EXPECT_EQ(demo.exitCode(), GetParam().exitCode);
    const std::vector<std::string> log = ReadLines(folder.File("VemtraLog.txt"));
    EXPECT_NE(std::find(log.begin(), log.end(), GetParam().logLine), log.end());
    EXPECT_TRUE(demo.FindWindow(kDemoWindow, 0).empty());
}

INSTANTIATE_TEST_SUITE_P(Failures, WindowFailureRun,
                         ::testing::Values(
                             // A server without OpenGL: no window for an OpenGL context.
                             WindowFailure{"no_opengl",
                                           {"-extension", "GLX"},
                                           {},
                                           {"Error Creating OpenGL Window"},
                                           "MWND: Failed to CreateWindowGL",
                                           0},
                             // A video system that cannot start: the window class fails, twice told.
                             WindowFailure{"no_video",
                                           {},
                                           {"SDL_VIDEODRIVER=none"},
                                           {"RegisterClassEx Failed!", "Failed to Registering Window Class!"},
                                           "MWND: Failed to RegisterWindowClass",
                                           255}),
                         [](const ::testing::TestParamInfo<WindowFailure>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
