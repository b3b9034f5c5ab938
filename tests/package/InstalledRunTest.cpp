// The installed demo as a user meets it: the package extracted into a read-only tree,
// started from a folder it cannot write, by an ordinary user whose home and XDG folders
// are the test's own. It runs in the user's $XDG_DATA_HOME/vemtra and writes nothing
// anywhere else; a second start reads the settings the first one saved.
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/shell/ProgramVersion.h"
#include "tests/e2e/DemoHarness.h"
#include "tests/package/InstalledTree.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

// Starts the packaged programs as the user nobody on an X server of the test's own and judges them
// from outside, by window titles, exit codes, output and the files they leave. The fixture
// extracts the package and prepares a home folder; Launch then describes a start, and a
// DemoProcess runs it. The first test presses its way from the dialog through the demo loop to a
// normal exit, starts the demo again on the files left behind, and compares snapshots of the
// installed tree to show that neither start touched it.
const char* const kConfigDialog = "^Vemtra v[0-9.]+ Configuration$";
// Anchored at both ends, or it would also match the title of the configuration dialog.
const char* const kDemoWindow = "^Vemtra$";

// The files of a folder, relative to it, folders left out.
std::set<std::string> FilesBelow(const std::string& folder) {
    std::set<std::string> files;
    // With the error code, a folder that is missing or cannot be read gives an empty set instead
    // of an exception.
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; it != end; it.increment(error))
        if (!it->is_directory())
            files.insert(fs::relative(it->path(), folder).string());
    return files;
}

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class InstalledRun : public ::testing::Test {
  protected:
    // Each ASSERT here also keeps the test's body from running, so the tests can count on a
    // running server, an extracted tree and an empty home.
    void SetUp() override {
        ASSERT_TRUE(fs::exists(PackageFile())) << PackageFile() << ": run scripts/package.sh";
        ASSERT_TRUE(server.running()) << "Xvfb did not start";
        ASSERT_TRUE(tree.ok()) << "the package was not extracted";
        const passwd* nobody = getpwnam("nobody");
        ASSERT_NE(nobody, nullptr);
        user = static_cast<int>(nobody->pw_uid);
        group = static_cast<int>(nobody->pw_gid);
        home = tree.scratch() + "/home";
        ASSERT_EQ(mkdir(home.c_str(), 0700), 0);
        // The folder is made by the account running the tests and is closed to others by 0700, so
        // the user nobody has to become its owner to get in. Giving a folder away normally takes
        // root.
        ASSERT_EQ(chown(home.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
        // Only a path here: the demo makes the folder itself, and the second test checks that it
        // stays absent.
        userFolder = home + "/.local/share/vemtra";
    }

    // The installed vemtra, as the ordinary user, started inside the read-only tree.
    DemoLaunch Launch(const std::vector<std::string>& arguments, const std::string& output) const {
        DemoLaunch launch;
        launch.program = tree.Path("usr/games/vemtra");
        launch.arguments = arguments;
        launch.workingDirectory = tree.Path("usr/share");
        // All four lie below home, so that one listing of home shows whatever was written through
        // them.
        launch.environment = {"HOME=" + home,
                              "XDG_DATA_HOME=" + home + "/.local/share",
                              "XDG_CONFIG_HOME=" + home + "/.config",
                              "XDG_CACHE_HOME=" + home + "/.cache",
                              "PATH=/usr/bin:/bin",
                              "LANG=C.UTF-8"};
        launch.user = user;
        launch.group = group;
        // Beside the home and the extracted root, not in them, so the captured output shows up in
        // neither check.
        launch.outputPath = tree.scratch() + "/" + output;
        return launch;
    }

    XvfbServer server;
    InstalledTree tree;
    int user = -1, group = -1;
    std::string home, userFolder;
};

TEST_F(InstalledRun, RunsInTheUsersFolderAndASecondStartReadsItsSettings) {
    const std::set<std::string> treeBefore = FolderSnapshot(tree.root());
    {
        // The inner block ends the first DemoProcess before its files are examined and the second
        // one starts.
        DemoProcess demo(server, Launch({}, "first.txt"));
        const std::string dialog = demo.FindWindow(kConfigDialog, 60);
        ASSERT_FALSE(dialog.empty()) << "no configuration dialog: " << demo.Describe();
        demo.PressKey(dialog, "Return");
        // The defaults ask for 800 x 600 fullscreen, which Xvfb refuses: the box, then a window.
        const std::string box = demo.FindWindow("^Error$", 30);
        ASSERT_FALSE(box.empty()) << "no mode-switch box: " << demo.Describe();
        demo.PressKey(box, "Return");
        const std::string window = demo.FindWindow(kDemoWindow, 30);
        ASSERT_FALSE(window.empty()) << "no demo window: " << demo.Describe();
        // Finding the window is not enough: the keys below are pressed only after the log says
        // that the loop was reached.
        ASSERT_TRUE(WaitForLine(userFolder + "/VemtraLog.txt", "MWND: Joining Loop", 120))
            << "the demo did not reach its loop: " << demo.Describe();
        const std::string shot = userFolder + "/data/shots/VemtraShot_000.tga";
        // Presses the key again if no picture came, up to five times, and stops at the first one:
        // a second picture would break the exact file list checked below.
        for (int attempt = 0; attempt < 5 && !FileExists(shot); ++attempt) {
            demo.HoldKey(window, "s", 0.15);
            WaitForLine(userFolder + "/VemtraLog.txt", "TEXM: Taken Shot 'data\\shots\\VemtraShot_000.tga'",
                        5);
        }
        EXPECT_TRUE(FileExists(shot)) << "no screenshot: " << demo.Describe();
        SaveScreenForReview(server, "installed_run");
        demo.SendCloseRequest(window);
        ASSERT_TRUE(demo.WaitForExit(60)) << demo.Describe();
        EXPECT_EQ(demo.exitCode(), 0) << demo.Describe();
    }
    // The demo's files, all in the user's folder, and only there.
    EXPECT_EQ(FilesBelow(userFolder), (std::set<std::string>{"Vemtra.cfg", "Vemtra.lock", "VemtraLog.txt",
                                                             "data/shots/VemtraShot_000.tga"}));
    const std::vector<std::string> log = ReadLines(userFolder + "/VemtraLog.txt");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), std::string("Vemtra ") + kLogVersion + " - Start Logging");
    // On the first start there is no settings file yet, so the failed load is the right outcome.
    EXPECT_TRUE(Contains(log, "CNFG: Failed to Load 'Vemtra.cfg'"));
    EXPECT_TRUE(Contains(log, "      width = 800, height = 600, bpp = 32, fullscreen = 0"));
    EXPECT_EQ(log.back(), std::string("Vemtra ") + kLogVersion + " - End Logging");
    // Kept for the comparison after the second start, which leaves through Escape and must not
    // change a byte.
    const std::vector<unsigned char> settings = ReadFileBytes(userFolder + "/Vemtra.cfg");
    EXPECT_EQ(settings.size(), 15u);
    struct stat info;
    ASSERT_EQ(stat((userFolder + "/VemtraLog.txt").c_str(), &info), 0);
    EXPECT_EQ(static_cast<int>(info.st_uid), user) << "written by the user who started it";
    // Nothing in the installed tree changed; in the home, besides the demo's folder, only
    // the libraries' own per-user state (the sound server's client), no dialog toolkit
    // preferences.
    EXPECT_EQ(FolderSnapshot(tree.root()), treeBefore);
    for (const std::string& file : FilesBelow(home)) {
        const bool demos = file.rfind(".local/share/vemtra/", 0) == 0;
        const bool libraries = file.rfind(".config/pulse/", 0) == 0 || file.rfind(".cache/", 0) == 0;
        EXPECT_TRUE(demos || libraries) << "written outside the demo's folder: " << file;
    }

    DemoProcess second(server, Launch({}, "second.txt"));
    const std::string dialog = second.FindWindow(kConfigDialog, 60);
    ASSERT_FALSE(dialog.empty()) << second.Describe();
    second.PressKey(dialog, "Escape");
    ASSERT_TRUE(second.WaitForExit(30)) << second.Describe();
    EXPECT_EQ(second.exitCode(), 0);
    const std::vector<std::string> secondLog = ReadLines(userFolder + "/VemtraLog.txt");
    EXPECT_TRUE(Contains(secondLog, "CNFG: Success to Load 'Vemtra.cfg'"));
    EXPECT_TRUE(Contains(secondLog, "CNFG: Configuration Dialog returned Quit"));
    EXPECT_EQ(ReadFileBytes(userFolder + "/Vemtra.cfg"), settings);
    EXPECT_EQ(FolderSnapshot(tree.root()), treeBefore);
}

TEST_F(InstalledRun, AnswersVersionAndHelpAndRefusesAnythingElse) {
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
        std::string expected; // what the output holds
    };
    const std::vector<Case> cases = {
        {{"--version"}, 0, std::string("vemtra ") + kProgramVersion + "\n"},
        {{"--help"}, 0, "run folder   " + userFolder},
        {{"--help"}, 0, "pictures and music  " + tree.Path("usr/share/games/vemtra/data")},
        {{"--fullscreen"}, 2, "vemtra: unknown argument '--fullscreen' (vemtra --help lists the options)\n"},
        {{"--version", "now"}, 2, "unknown argument 'now'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front() + (c.arguments.size() > 1 ? " " + c.arguments[1] : ""));
        DemoProcess program(server, Launch(c.arguments, "command.txt"));
        ASSERT_TRUE(program.WaitForExit(20)) << program.Describe();
        EXPECT_EQ(program.exitCode(), c.exitCode);
        const std::string output = ReadFileText(tree.scratch() + "/command.txt");
        // A refused argument is answered with exactly one line, not with the whole help text.
        if (c.exitCode == 2) {
            EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
        }
        EXPECT_NE(output.find(c.expected), std::string::npos) << output;
        // None of them starts anything: no window, no folder of the user's.
        EXPECT_TRUE(program.FindWindow(kConfigDialog, 0).empty());
        EXPECT_FALSE(fs::exists(userFolder)) << "made the user's folder";
    }
    // The version line names the package's version.
    EXPECT_EQ(std::string("vemtra ") + PackageField("Version") + "\n", cases.front().expected);
}

} // namespace

namespace {

TEST_F(InstalledRun, TheRecorderFindsTheInstalledDataFromAnyFolder) {
    const std::string videos = tree.scratch() + "/videos";
    ASSERT_EQ(mkdir(videos.c_str(), 0777), 0);
    // mkdir's mode is cut by the umask: under 022 a 0777 becomes 0755, and the user nobody could
    // not write the video. chmod is not subject to it.
    ASSERT_EQ(chmod(videos.c_str(), 0777), 0);
    DemoLaunch launch = Launch(
        {"--size", "64x48", "--fps", "24", "--to", "250", "--out", videos + "/part.mp4"}, "record.txt");
    // Takes the demo's start as it is, with the same user, home and read-only working folder, and
    // swaps only the program.
    launch.program = tree.Path("usr/games/vemtra-record");
    DemoProcess recorder(server, launch);
    ASSERT_TRUE(recorder.WaitForExit(120)) << recorder.Describe();
    EXPECT_EQ(recorder.exitCode(), 0) << recorder.Describe();
    struct stat info;
    ASSERT_EQ(stat((videos + "/part.mp4").c_str(), &info), 0) << recorder.Describe();
    EXPECT_GT(info.st_size, 0);
    EXPECT_EQ(static_cast<int>(info.st_uid), user);
}

} // namespace
