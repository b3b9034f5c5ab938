// The real vemtra in a hostile environment, on Xvfb: an end signal wherever the run is
// (the dialog, a box, loading, the error dialog), its window destroyed by another
// client, a second demo started in the folder, links and a FIFO in the places of its
// files, an installed demo that cannot make its own folder. Each run is cut short by
// the signal, the key or the box it is about.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/DemoHarness.h"
#include "tests/e2e/DemoRunSteps.h"
#include "tests/support/LinesInOrder.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

const char* const kErrorDialogTitle = "^Vemtra ERROR$";
const char* const kLoggingErrorTitle = "^Logging Error$";
const char* const kRunFolderBoxTitle = "^Vemtra$"; // before any demo window exists
const char* const kEndBanner = "Vemtra v0.5 - End Logging";
const Lines kStoppedStartup = {
    "MWND: Try to Initialize",          "MWND: Initialize stopped by a Close Request",
    "MWND: TerminateApplication",       "MWND: DeInitialize",
    "MWND: Average FPS: Not Available", "MWND: DestroyWindowGL",
    "MWND: UnregisterWindowClass"};

// Where the end signal finds the run, and what the run then does.
struct EndSignal {
    const char* name;
    int number;
    // Readies the folder and brings the run to the place; false after a failed expectation.
    std::function<bool(DemoProcess&, RunFolder&)> reach;
    bool startsWithSettings;                  // a 640 x 480 windowed settings file before the start
    Lines logLines;                           // in this order, up to the end banner
    std::vector<unsigned char> settingsAfter; // empty: no settings file
};

void PrintTo(const EndSignal& c, std::ostream* out) {
    *out << c.name;
}

bool ReachDialog(DemoProcess& demo, RunFolder&) {
    return !AwaitWindow(demo, kConfigDialogTitle, "the configuration dialog").empty();
}

// The dialog's defaults ask for 800 x 600 fullscreen, which Xvfb does not offer.
bool ReachModeSwitchBox(DemoProcess& demo, RunFolder&) {
    return !ExecuteTheDialog(demo).empty() &&
           !AwaitWindow(demo, kErrorBoxTitle, "the \"Mode Switch Failed\" box").empty();
}

bool ReachLoading(DemoProcess& demo, RunFolder& folder) {
    return !ExecuteTheDialog(demo).empty() && AwaitLogLine(demo, folder, "MWND: Try to Initialize", 30);
}

bool ReachErrorDialog(DemoProcess& demo, RunFolder&) {
    return !ExecuteTheDialog(demo).empty() &&
           !AwaitWindow(demo, kErrorDialogTitle, "the error dialog").empty();
}

class EndSignalRun : public XvfbRun, public ::testing::WithParamInterface<EndSignal> {};

TEST_P(EndSignalRun, EndsTheRunCleanlyWithTheLogsEndAndTheSettingsIntact) {
    const EndSignal& c = GetParam();
    RunFolder folder;
    if (c.startsWithSettings)
        WriteSettings(folder, k640x480, false);
    if (std::string(c.name) == "InTheErrorDialog")
        folder.CopyTexturesWithout("loading.jpg");
    DemoProcess demo(server, folder);
    ASSERT_TRUE(c.reach(demo, folder));
    demo.Signal(c.number);
    ASSERT_TRUE(EndsWith(demo, 0, 20)) << "after the signal";
    Lines expected = c.logLines;
    expected.insert(expected.end(), {"", kEndBanner});
    const Lines log = folder.LogLines();
    EXPECT_TRUE(LinesInOrder(log, expected));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), kEndBanner);
    EXPECT_EQ(std::find(log.begin(), log.end(), kLoopJoinedLine), log.end()) << "no frame is drawn";
    if (c.settingsAfter.empty()) {
        EXPECT_FALSE(FileExists(folder.SettingsPath()));
    } else {
        EXPECT_EQ(ReadFileBytes(folder.SettingsPath()), c.settingsAfter);
    }
}

Lines WithStoppedStartup(Lines lines) {
    lines.insert(lines.end(), kStoppedStartup.begin(), kStoppedStartup.end());
    return lines;
}

INSTANTIATE_TEST_SUITE_P(
    Places, EndSignalRun,
    ::testing::Values(
        EndSignal{
            "InTheDialog", SIGTERM, ReachDialog, false, {"CNFG: Configuration Dialog returned Quit"}, {}},
        EndSignal{"InTheModeSwitchBox", SIGINT, ReachModeSwitchBox, false,
                  WithStoppedStartup({"CNFG: Success to Save 'Vemtra.cfg'"}), SettingsFile(k800x600, true)},
        EndSignal{"DuringLoading", SIGHUP, ReachLoading, true, WithStoppedStartup({}),
                  SettingsFile(k640x480, false)},
        EndSignal{"InTheErrorDialog",
                  SIGTERM,
                  ReachErrorDialog,
                  true,
                  {"MWND: Failed to Initialize", "MWND: TerminateApplication", "MWND: DeInitialize",
                   "MWND: Average FPS: Not Available", "MWND: UnregisterWindowClass"},
                  SettingsFile(k640x480, false)}),
    [](const ::testing::TestParamInfo<EndSignal>& info) { return std::string(info.param.name); });

using HostileRun = XvfbRun;

// Another client destroys the demo's window: the run ends as on its close box, instead
// of idling without a window.
TEST_F(HostileRun, AWindowDestroyedByAnotherClientEndsTheRunAsItsCloseBox) {
    RunFolder folder;
    WriteSettings(folder, k640x480, false);
    DemoProcess demo(server, folder);
    const std::string window = RunToTheLoop(demo, folder);
    ASSERT_FALSE(window.empty());
    demo.DestroyWindow(window);
    ASSERT_TRUE(EndsWith(demo, 0, 20)) << "after the window was destroyed";
    EXPECT_TRUE(LinesInOrder(folder.LogLines(),
                             {kLoopJoinedLine, "MWND: 'CLOSE' pressed", "MWND: TerminateApplication",
                              "MWND: DeInitialize", "MWND: DestroyWindowGL", "", kEndBanner}));
}

// A second start in a folder in use says so and ends, touching nothing of the first; a
// killed demo leaves nothing that keeps the next start from running.
TEST_F(HostileRun, OneDemoRunsInAFolderAndAKilledOneBlocksNothing) {
    RunFolder folder;
    WriteSettings(folder, k640x480, false);
    DemoProcess first(server, folder);
    ASSERT_FALSE(AwaitWindow(first, kConfigDialogTitle, "the first demo's dialog").empty());
    const std::vector<unsigned char> log = ReadFileBytes(folder.LogPath());
    DemoLaunch launch;
    launch.program = VEMTRA_BINARY;
    launch.workingDirectory = folder.path();
    launch.outputPath = folder.File("second-output.txt");
    DemoProcess second(server, launch);
    const std::string box = AwaitWindow(second, kRunFolderBoxTitle, "the box of the folder in use");
    ASSERT_FALSE(box.empty());
    SaveScreenForReview(server, "box_folder_in_use");
    second.PressKey(box, "Return");
    ASSERT_TRUE(EndsWith(second, 1, 20));
    EXPECT_EQ(ReadFileBytes(folder.LogPath()), log) << "the first demo's log";
    EXPECT_EQ(ReadFileBytes(folder.SettingsPath()), SettingsFile(k640x480, false));
    EXPECT_TRUE(first.running());

    first.Signal(SIGKILL);
    ASSERT_TRUE(first.WaitForExit(10));
    launch.outputPath = folder.File("third-output.txt");
    DemoProcess third(server, launch);
    const std::string dialog =
        AwaitWindow(third, kConfigDialogTitle, "the dialog after the first was killed");
    ASSERT_FALSE(dialog.empty());
    third.PressKey(dialog, "Escape");
    ASSERT_TRUE(EndsWith(third, 0, 20));
}

// A link in the log's place leads out of the folder, a FIFO in the settings' place
// would block the start, a linked shot folder would have its shots deleted and written:
// none is followed or blocked on.
TEST_F(HostileRun, LinksAndAFifoInTheFilesPlacesAreNotFollowedOrBlockedOn) {
    ScratchFolder outside("vemtra-outside");
    const std::string passwd = outside.path() + "/passwd";
    const std::vector<unsigned char> secret = {'r', 'o', 'o', 't', ':', 'x', '\n'};
    WriteFileBytes(passwd, secret);
    fs::create_directories(outside.path() + "/shots");
    const std::string theirShot = outside.path() + "/shots/VemtraShot_000.tga";
    WriteFileBytes(theirShot, secret);
    {
        RunFolder folder;
        ASSERT_EQ(::symlink(passwd.c_str(), folder.LogPath().c_str()), 0);
        ASSERT_EQ(::mkfifo(folder.SettingsPath().c_str(), 0644), 0);
        DemoProcess demo(server, folder);
        const std::string box = AwaitWindow(demo, kLoggingErrorTitle, "the logging error box");
        ASSERT_FALSE(box.empty());
        demo.PressKey(box, "Return");
        const std::string dialog =
            AwaitWindow(demo, kConfigDialogTitle, "the dialog, not blocked on the FIFO");
        ASSERT_FALSE(dialog.empty());
        demo.PressKey(dialog, "Escape");
        ASSERT_TRUE(EndsWith(demo, 0, 20));
        EXPECT_EQ(ReadFileBytes(passwd), secret);
        struct stat info;
        ASSERT_EQ(::lstat(folder.SettingsPath().c_str(), &info), 0);
        EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the FIFO was replaced";
    }
    {
        RunFolder folder;
        WriteSettings(folder, k640x480, false);
        ASSERT_EQ(::symlink((outside.path() + "/shots").c_str(), folder.File("data/shots").c_str()), 0);
        DemoProcess demo(server, folder);
        const std::string window = RunToTheLoop(demo, folder);
        ASSERT_FALSE(window.empty());
        demo.HoldKey(window, "s", 0.3);
        ASSERT_TRUE(AwaitLogLine(demo, folder,
                                 "TEXM: Couldn\xC2\xB4t take Shot 'data\\shots\\VemtraShot_000.tga'", 10));
        demo.Signal(SIGTERM);
        ASSERT_TRUE(EndsWith(demo, 0, 20));
        EXPECT_TRUE(folder.LogHas("TEXM: Failed to Create Screenshots Directory 'data\\shots'"));
        EXPECT_EQ(ReadFileBytes(theirShot), secret);
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(outside.path() + "/shots"))
            names.push_back(entry.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{"VemtraShot_000.tga"});
    }
}

// An installed demo (the program beside a share/games/vemtra/data) whose own folder
// cannot be made: one box says which folder and why, and nothing is written anywhere,
// neither in the working directory nor in the user's folders.
TEST_F(HostileRun, AnInstalledDemoWithoutItsOwnFolderSaysSoAndWritesNothing) {
    ScratchFolder tree("vemtra-installed");
    const std::string program = tree.path() + "/games/vemtra";
    fs::create_directories(tree.path() + "/games");
    fs::copy_file(VEMTRA_BINARY, program);
    const fs::path data = fs::path(tree.path() + "/games") / VEMTRA_INSTALLED_DATA_FROM_PROGRAM;
    fs::create_directories(data.parent_path());
    fs::create_directory_symlink(std::string(VEMTRA_RUN_DIR) + "/data", data);
    fs::create_directories(tree.path() + "/work");
    fs::create_directories(tree.path() + "/home");
    WriteFileBytes(tree.path() + "/blocked", {1}); // a file where the data folder's parent should be

    DemoLaunch launch;
    launch.program = program;
    launch.workingDirectory = tree.path() + "/work";
    launch.environment = {"HOME=" + tree.path() + "/home", "XDG_DATA_HOME=" + tree.path() + "/blocked/share",
                          "PATH=/usr/bin:/bin"};
    launch.outputPath = tree.path() + "/output.txt";
    DemoProcess demo(server, launch);
    const std::string box =
        AwaitWindow(demo, kRunFolderBoxTitle, "the box of the folder that cannot be made");
    ASSERT_FALSE(box.empty());
    SaveScreenForReview(server, "box_no_user_folder");
    demo.PressKey(box, "Return");
    ASSERT_TRUE(EndsWith(demo, 1, 20));
    EXPECT_TRUE(fs::is_empty(tree.path() + "/work"));
    EXPECT_TRUE(fs::is_empty(tree.path() + "/home"));
    EXPECT_TRUE(fs::is_regular_file(tree.path() + "/blocked"));
}

// The dialogs and boxes ask the toolkit for no preferences: none of its preference
// files is made. The user's, in a home of the test's own, shows it; the system's
// (/etc/fltk, run by root) is read and written in the same step, and other programs on
// the machine may write it at any time.
TEST_F(HostileRun, TheDialogToolkitWritesNoPreferenceFiles) {
    ScratchFolder home("vemtra-home");
    RunFolder folder;
    DemoLaunch launch;
    launch.program = VEMTRA_BINARY;
    launch.workingDirectory = folder.path();
    launch.environment = {"HOME=" + home.path()};
    launch.outputPath = folder.OutputPath();
    DemoProcess demo(server, launch);
    const std::string dialog = AwaitWindow(demo, kConfigDialogTitle, "the configuration dialog");
    ASSERT_FALSE(dialog.empty());
    demo.PressKey(dialog, "Tab"); // the keyboard moves the focus: the toolkit's focus options
    demo.PressKey(dialog, "Escape");
    ASSERT_TRUE(EndsWith(demo, 0, 20));
    EXPECT_TRUE(fs::is_empty(home.path())) << "the user's preference files";
}

} // namespace
