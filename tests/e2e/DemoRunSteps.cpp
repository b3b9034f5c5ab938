// The steps of an end-to-end run (see DemoRunSteps.h).
#include "tests/e2e/DemoRunSteps.h"

#include <cstdio>

#include "tests/support/TestSupport.h"

// Takes an end-to-end run from its settings file through the configuration dialog and the demo
// window to the loop, the exit code and a screenshot. RunToTheLoop builds on RunToTheWindow, and
// that on ExecuteTheDialog; an empty window id from one step makes the next return early with an
// empty id. Failed waits carry the demo's own description.
const char* const kConfigDialogTitle = "^Vemtra v0\\.5 Configuration$";
// Anchored at both ends, so the configuration dialog, whose title also begins with Vemtra, does
// not match.
const char* const kDemoWindowTitle = "^Vemtra$";
const char* const kErrorBoxTitle = "^Error$";
const char* const kLoopJoinedLine = "MWND: Joining Loop";

// Fifteen bytes, of which only the first two vary: k800x600 with fullscreen starts 11, 1.
// DesktopRunTest also compares the file left after a run with this result.
std::vector<unsigned char> SettingsFile(unsigned char resolution, bool fullscreen) {
    return {resolution, static_cast<unsigned char>(fullscreen), 0, 4, 1, 1, 1, 1, 1, 'V', 'e', 'm', 't', 'r',
            'a'};
}

void WriteSettings(const RunFolder& folder, unsigned char resolution, bool fullscreen) {
    WriteFileBytes(folder.SettingsPath(), SettingsFile(resolution, fullscreen));
}

std::string AwaitWindow(DemoProcess& demo, const std::string& titlePattern, const std::string& what,
                        double seconds) {
    const std::string window = demo.FindWindow(titlePattern, seconds);
    // EXPECT records the failure and goes on, so the caller still gets the empty id and has to
    // check it before using it.
    EXPECT_FALSE(window.empty()) << "waited " << seconds << " s for " << what << ": " << demo.Describe();
    return window;
}

bool WaitForFocus(DemoProcess& demo, const std::string& window, double seconds) {
    return WaitUntil([&] { return demo.FocusedWindow() == window; }, seconds);
}

std::string ExecuteTheDialog(DemoProcess& demo) {
    const std::string dialog = AwaitWindow(demo, kConfigDialogTitle, "the configuration dialog");
    if (!dialog.empty())
        demo.PressKey(dialog, "Return");
    return dialog;
}

std::string RunToTheWindow(DemoProcess& demo) {
    if (ExecuteTheDialog(demo).empty())
        return "";
    return AwaitWindow(demo, kDemoWindowTitle, "the demo window after Return on the dialog");
}

std::string RunToTheLoop(DemoProcess& demo, const RunFolder& folder) {
    const std::string window = RunToTheWindow(demo);
    if (window.empty())
        return "";
    // Kept in a variable so that the wait happens once: the same result feeds the expectation and
    // decides the returned id.
    const ::testing::AssertionResult looping = AwaitLogLine(demo, folder, kLoopJoinedLine, kStartupSeconds);
    EXPECT_TRUE(looping);
    return looping ? window : "";
}

::testing::AssertionResult AwaitLogLine(DemoProcess& demo, const RunFolder& folder, const std::string& line,
                                        double seconds) {
    if (WaitForLine(folder.LogPath(), line, seconds))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "waited " << seconds << " s for the log line \"" << line << "\": " << demo.Describe();
}

::testing::AssertionResult EndsWith(DemoProcess& demo, int exitCode, double seconds) {
    // The exit code is compared only once the process has ended; a run still going is reported as
    // a timeout.
    if (!demo.WaitForExit(seconds))
        return ::testing::AssertionFailure() << "waited " << seconds << " s for the end: " << demo.Describe();
    if (demo.exitCode() != exitCode)
        return ::testing::AssertionFailure()
               << "exit code " << demo.exitCode() << ", not " << exitCode << ": " << demo.Describe();
    return ::testing::AssertionSuccess();
}

std::string ShotLine(int number) {
    char name[64];
    // The log names the file with backslashes, ShotPath with slashes. Shot 0 gives
    // VemtraShot_000.tga; shot 1000 would take four digits.
    std::snprintf(name, sizeof name, "TEXM: Taken Shot 'data\\shots\\VemtraShot_%03d.tga'", number);
    return name;
}

std::string ShotPath(const RunFolder& folder, int number) {
    char name[64];
    std::snprintf(name, sizeof name, "data/shots/VemtraShot_%03d.tga", number);
    return folder.File(name);
}

void ExpectFullscreenIn800x600(XServer& server, DemoProcess& demo, const std::string& window) {
    EXPECT_EQ(server.ScreenSize(), "800x600");
    const WindowGeometry geometry = demo.Geometry(window);
    EXPECT_EQ(geometry.x, 0);
    EXPECT_EQ(geometry.y, 0);
    EXPECT_EQ(geometry.width, 800);
    EXPECT_EQ(geometry.height, 600);
    EXPECT_TRUE(demo.FindWindow(kErrorBoxTitle, 0).empty()) << "a mode-switch box";
}
