// The real vemtra on Xorg with the dummy video driver, whose mode switches are real:
// the default settings through the real dialog switch the screen to 800 x 600 while the
// demo runs and give the desktop its 1280 x 1024 back however the run ends (close
// request, Escape, SIGINT, SIGTERM, SIGHUP; the demo's own end is the whole run of
// WholeRunLogAndShotsTest.cpp); a size the server does not offer shows the box, runs
// windowed and leaves the mode alone.
#include <gtest/gtest.h>

#include <signal.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "tests/e2e/DemoHarness.h"
#include "tests/e2e/DemoRunSteps.h"
#include "tests/support/TestSupport.h"

namespace {

const char* const kDesktop = "1280x1024";

class FullscreenRun : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.running()) << "Xorg did not start: " << server.Describe();
        ASSERT_EQ(server.ScreenSize(), kDesktop);
    }
    // What a viewer sees while the demo runs: the screen in the demo's mode, covered by
    // the demo window, and no box.
    void ExpectFullscreen(DemoProcess& demo, const RunFolder& folder, const std::string& window) {
        ExpectFullscreenIn800x600(server, demo, window);
        EXPECT_TRUE(folder.LogHas("      width = 800, height = 600, bpp = 32, fullscreen = 1"));
    }
    XorgServer server;
};

struct Ending {
    const char* name;
    std::function<void(DemoProcess&, const std::string& window)> end;
    const char* logLine; // the line that tells how the run was asked to end
};

// A test name's part made of the case's name: letters and digits only.
std::string CaseName(const char* name) {
    std::string text;
    for (const char* c = name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)))
            text += *c;
    return text;
}

class FullscreenEnding : public FullscreenRun, public ::testing::WithParamInterface<Ending> {};

TEST_P(FullscreenEnding, DefaultsSwitchTheModeAndTheEndGivesTheDesktopBack) {
    RunFolder folder;
    DemoProcess demo(server, folder);
    const std::string window = RunToTheLoop(demo, folder);
    ASSERT_FALSE(window.empty());
    ExpectFullscreen(demo, folder, window);
    GetParam().end(demo, window);
    ASSERT_TRUE(EndsWith(demo, 0, 60)) << "after " << GetParam().name;
    EXPECT_EQ(server.ScreenSize(), kDesktop) << "after " << GetParam().name;
    SaveScreenForReview(server, "desktop_after_" + CaseName(GetParam().name));
    const std::vector<std::string> log = folder.LogLines();
    EXPECT_TRUE(folder.LogHas(GetParam().logLine));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "Vemtra v" VEMTRA_VERSION " - End Logging");
    EXPECT_EQ(folder.Output(), "") << "printed on the terminal";
}

void Signal(DemoProcess& demo, int number) {
    demo.Signal(number);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, FullscreenEnding,
    ::testing::Values(Ending{"the close request",
                             [](DemoProcess& d, const std::string& w) { d.SendCloseRequest(w); },
                             "MWND: 'CLOSE' pressed"},
                      Ending{"Escape",
                             [](DemoProcess& d, const std::string& w) { d.HoldKey(w, "Escape", 0.3); },
                             "DXIN: 'ESC' pressed"},
                      Ending{"SIGINT", [](DemoProcess& d, const std::string&) { Signal(d, SIGINT); },
                             "MWND: 'CLOSE' pressed"},
                      Ending{"SIGTERM", [](DemoProcess& d, const std::string&) { Signal(d, SIGTERM); },
                             "MWND: 'CLOSE' pressed"},
                      Ending{"SIGHUP", [](DemoProcess& d, const std::string&) { Signal(d, SIGHUP); },
                             "MWND: 'CLOSE' pressed"}),
    [](const ::testing::TestParamInfo<Ending>& info) { return CaseName(info.param.name); });

// The server leaves out 320 x 240: the switch is refused before anything changes.
class UnofferedMode : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.running()) << "Xorg did not start: " << server.Describe();
        ASSERT_EQ(server.ScreenSize(), kDesktop);
    }
    XorgServer server{XorgScreen{1280, 1024, {"320x240"}}};
};

TEST_F(UnofferedMode, ShowsTheBoxRunsWindowedAndNeverChangesTheMode) {
    RunFolder folder;
    WriteSettings(folder, k320x240, true);
    DemoProcess demo(server, folder);
    ASSERT_FALSE(ExecuteTheDialog(demo).empty());
    const std::string box = AwaitWindow(demo, kErrorBoxTitle, "the mode-switch box");
    ASSERT_FALSE(box.empty());
    EXPECT_EQ(server.ScreenSize(), kDesktop);
    SaveScreenForReview(server, "box_mode_switch_failed_xorg");
    demo.PressKey(box, "Return");
    const std::string window = AwaitWindow(demo, kDemoWindowTitle, "the demo window after the box");
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(AwaitLogLine(demo, folder, kLoopJoinedLine, kStartupSeconds));
    EXPECT_TRUE(demo.FindWindow(kErrorBoxTitle, 0).empty()) << "the box stays on the screen";
    EXPECT_EQ(server.ScreenSize(), kDesktop);
    const WindowGeometry geometry = demo.Geometry(window);
    EXPECT_EQ(geometry.width, 320);
    EXPECT_EQ(geometry.height, 240);
    demo.SendCloseRequest(window);
    ASSERT_TRUE(EndsWith(demo, 0, 60));
    EXPECT_EQ(server.ScreenSize(), kDesktop);
    EXPECT_TRUE(folder.LogHas("      width = 320, height = 240, bpp = 32, fullscreen = 0"));
}

} // namespace
