// The real vemtra under Xvfb, through its real dialog: a run closed by the window's
// close request, "Quit", the settings written by "Execute", and a working folder
// where the log cannot be created. (A run left alone to its end: WholeRunLogAndShotsTest.)
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "tests/e2e/DemoHarness.h"
#include "tests/e2e/DemoRunSteps.h"
#include "tests/e2e/ScreenPictures.h"
#include "tests/support/LinesInOrder.h"
#include "tests/support/TestSupport.h"

namespace {

// Whether the box leaves the screen within a few seconds.
bool WaitForBoxGone(DemoProcess& demo, const std::string& box) {
    return WaitUntil(
        [&] { return demo.Geometry(box).width == 0 || demo.FindWindow(kErrorBoxTitle, 0) != box; }, 10);
}

using ShellRun = XvfbRun;

TEST_F(ShellRun, NormalRunEndsOnTheCloseRequest) {
    RunFolder folder;
    WriteSettings(folder, k640x480, false);
    DemoProcess demo(server, folder);
    const std::string window = RunToTheWindow(demo);
    ASSERT_FALSE(window.empty());
    EXPECT_TRUE(demo.FindWindow(kConfigDialogTitle, 0).empty()) << "the dialog stays on the screen";
    const WindowGeometry geometry = demo.Geometry(window);
    EXPECT_EQ(geometry.width, 640);
    EXPECT_EQ(geometry.height, 480);
    EXPECT_EQ(geometry.x, 0);
    EXPECT_EQ(geometry.y, 0);
    ASSERT_TRUE(AwaitLogLine(demo, folder, kLoopJoinedLine, kStartupSeconds));
    demo.SendCloseRequest(window);
    ASSERT_TRUE(EndsWith(demo, 0, 60));
    // The terminal stays quiet, also on a machine without a sound card.
    EXPECT_EQ(folder.Output(), "");

    // The shell's lines frame start-up's own, which come between them.
    std::vector<std::string> shellLines = ShellStartLines();
    shellLines.insert(shellLines.end(),
                      {"MWND: Success to Initialize", kLoopJoinedLine, "MWND: 'CLOSE' pressed",
                       "MWND: TerminateApplication", "MWND: DeInitialize", "MWND: Average FPS: <any>",
                       "MWND: DestroyWindowGL", "MWND: UnregisterWindowClass", "",
                       "Vemtra v" VEMTRA_VERSION " - End Logging"});
    const std::vector<std::string> log = folder.LogLines();
    EXPECT_TRUE(LinesInOrder(log, shellLines));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "Vemtra v" VEMTRA_VERSION " - End Logging");
    // The values the patterns above leave open.
    const std::string rate = LineStartingWith(log, "MWND: Average FPS: ");
    EXPECT_TRUE(std::regex_match(rate, std::regex(R"(MWND: Average FPS: [0-9]+\.[0-9]{4})"))) << rate;
    const std::string memory = LineStartingWith(log, "      Physical RAM ");
    EXPECT_TRUE(std::regex_match(memory, std::regex(R"(      Physical RAM [0-9]+ KB)"))) << memory;
    const std::string available = LineStartingWith(log, "      Available    ");
    EXPECT_TRUE(std::regex_match(available, std::regex(R"(      Available    [0-9]+%)"))) << available;
}

TEST_F(ShellRun, QuitLeavesWithoutAWindowAndWritesNoSettings) {
    RunFolder folder;
    DemoProcess demo(server, folder);
    const std::string dialog = AwaitWindow(demo, kConfigDialogTitle, "the configuration dialog");
    ASSERT_FALSE(dialog.empty());
    demo.PressKey(dialog, "Escape");
    ASSERT_TRUE(EndsWith(demo, 0, 30));
    EXPECT_EQ(folder.LogLines(),
              (std::vector<std::string>{"Vemtra v" VEMTRA_VERSION " - Start Logging", "",
                                        "CNFG: Open Configuration Dialog", "CNFG: Try to Load 'Vemtra.cfg'",
                                        "CNFG: Failed to Load 'Vemtra.cfg'", "      Using Defaults...",
                                        "CNFG: Configuration Dialog returned Quit", "",
                                        "Vemtra v" VEMTRA_VERSION " - End Logging"}));
    EXPECT_FALSE(FileExists(folder.SettingsPath()));
}

TEST_F(ShellRun, ExecuteSavesTheDefaultsAndARefusedModeSwitchRunsWindowed) {
    RunFolder folder;
    DemoProcess demo(server, folder);
    ASSERT_FALSE(ExecuteTheDialog(demo).empty());
    // Xvfb offers only its own screen size, so 800 x 600 fullscreen is refused.
    const std::string box = AwaitWindow(demo, kErrorBoxTitle, "the mode-switch box");
    ASSERT_FALSE(box.empty());
    SaveScreenForReview(server, "box_mode_switch_failed");
    demo.PressKey(box, "Return");
    const std::string window = AwaitWindow(demo, kDemoWindowTitle, "the demo window after the box");
    ASSERT_FALSE(window.empty());
    EXPECT_EQ(ReadFileBytes(folder.SettingsPath()), SettingsFile(k800x600, true));
    ASSERT_TRUE(AwaitLogLine(demo, folder, kLoopJoinedLine, kStartupSeconds));
    demo.SendCloseRequest(window);
    ASSERT_TRUE(EndsWith(demo, 0, 60));
    EXPECT_TRUE(folder.LogHas("      width = 800, height = 600, bpp = 32, fullscreen = 0"));
}

TEST_F(ShellRun, UncreatableLogShowsTheBoxAndTheRunGoesOn) {
    RunFolder folder;
    WriteSettings(folder, k640x480, false);
    // A folder in the log's place: the log cannot be created, even by root.
    mkdir(folder.LogPath().c_str(), 0755);
    DemoProcess demo(server, folder);
    const std::string box = AwaitWindow(demo, "^Logging Error$", "the logging error box");
    ASSERT_FALSE(box.empty());
    SaveScreenForReview(server, "box_logging_error");
    demo.PressKey(box, "Return");
    const std::string window = RunToTheWindow(demo);
    ASSERT_FALSE(window.empty());
    // Without a log, the loading screen in the window tells that start-up goes on.
    ASSERT_TRUE(WaitUntil([&] { return LitBounds(CaptureWindow(server.display(), window)).width > 0; }, 60))
        << "waited 60 s for the loading screen in the demo window";
    demo.SendCloseRequest(window);
    ASSERT_TRUE(EndsWith(demo, 0, 60));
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
    WriteSettings(folder, k640x480, false);
    DemoProcess demo(server, folder, GetParam().environment);
    ASSERT_FALSE(ExecuteTheDialog(demo).empty());
    int shown = 0;
    for (const char* text : GetParam().boxTexts) {
        const std::string box = AwaitWindow(demo, kErrorBoxTitle, std::string("the box \"") + text + "\"");
        ASSERT_FALSE(box.empty());
        // The picture shows which box this is (the caption is the same).
        SaveScreenForReview(server, std::string("box_") + GetParam().name + "_" + std::to_string(++shown));
        demo.PressKey(box, "Return");
        ASSERT_TRUE(WaitForBoxGone(demo, box))
            << "waited 10 s for the box \"" << text << "\" to leave the screen";
    }
    ASSERT_TRUE(EndsWith(demo, GetParam().exitCode, 30));
    EXPECT_TRUE(folder.LogHas(GetParam().logLine));
    EXPECT_TRUE(demo.FindWindow(kDemoWindowTitle, 0).empty());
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
