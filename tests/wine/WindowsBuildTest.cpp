// The Windows build run as a Windows user would run it, under Wine: the portable zip on
// Xvfb beside the Linux build doing the same (their logs line for line, their settings
// byte for byte), the fullscreen mode switch on Xorg's dummy driver, the music at a
// PulseAudio sink, and the installer with its Start-menu entry and uninstaller. One Wine
// prefix serves the whole program; the import table of vemtra.exe is checked first.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/DemoHarness.h"
#include "tests/e2e/DemoRunSteps.h"
#include "tests/e2e/PulseServer.h"
#include "tests/e2e/ScreenPictures.h"
#include "tests/e2e/SoundComparison.h"
#include "tests/soundtrack/Mp3Decoding.h"
#include "tests/support/TestSupport.h"
#include "tests/wine/WinePrefix.h"
#include "tools/common/ChildProcess.h"

namespace fs = std::filesystem;

namespace {

const std::string kWindowsBuild = VEMTRA_WINDOWS_BUILD;
const std::string kZip = kWindowsBuild + "/vemtra-" VEMTRA_VERSION "-win64.zip";
const std::string kSetup = kWindowsBuild + "/vemtra-" VEMTRA_VERSION "-setup.exe";
const std::string kZipFolder = "vemtra-" VEMTRA_VERSION;
constexpr double kKeyHoldSeconds = 0.4; // longer than a frame under Wine
constexpr double kShotAfterSeconds = 4; // demo time of the shots, about

WinePrefix* prefix = nullptr;

class WineEnvironment : public ::testing::Environment {
  public:
    void SetUp() override { prefix = new WinePrefix(); }
    void TearDown() override {
        delete prefix;
        prefix = nullptr;
    }
};
const auto* const kWine = ::testing::AddGlobalTestEnvironment(new WineEnvironment);

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A file's lines without their line ends (CRLF or LF).
std::vector<std::string> TextLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The log's lines with what differs between two machines or two runs left open: the
// hardware report's values, the window's size (the window frame of the system's own
// takes its part of the chosen size) and the frame rate.
std::vector<std::string> ComparableLog(const std::vector<std::string>& lines) {
    std::vector<std::string> comparable;
    bool inHardware = false;
    for (const std::string& line : lines) {
        if (line.rfind("      ", 0) != 0)
            inHardware = line.rfind("HDWR: ", 0) == 0;
        if (inHardware && line.rfind("      ", 0) == 0)
            comparable.push_back("<hardware value>");
        else if (line.rfind("      width = ", 0) == 0)
            comparable.push_back("<window size>");
        else if (line.rfind("MWND: Average FPS: ", 0) == 0)
            comparable.push_back("MWND: Average FPS: <rate>");
        else
            comparable.push_back(line);
    }
    return comparable;
}

bool AwaitFileLine(DemoProcess& demo, const std::string& path, const std::string& line, double seconds) {
    return WaitUntil(
               [&] {
                   const std::vector<std::string> lines = TextLines(FileText(path));
                   return std::find(lines.begin(), lines.end(), line) != lines.end() || !demo.running();
               },
               seconds) &&
           demo.running();
}

// The zip unpacked into a scratch folder: the folder that holds vemtra.exe.
class UnpackedZip {
  public:
    UnpackedZip() {
        if (!folder_.path().empty())
            unpacked_ = std::system(("unzip -q '" + kZip + "' -d '" + folder_.path() + "'").c_str()) == 0;
    }
    bool unpacked() const { return unpacked_; }
    std::string Folder() const { return folder_.path() + "/" + kZipFolder; }
    std::string File(const std::string& name) const { return Folder() + "/" + name; }

  private:
    ScratchFolder folder_{"vemtra-zip"};
    bool unpacked_ = false;
};

DemoLaunch WineLaunch(const std::string& program, const std::string& workingDirectory,
                      const std::vector<std::string>& extraEnvironment = {}) {
    DemoLaunch launch;
    launch.program = "/usr/bin/wine";
    launch.arguments = {program};
    launch.workingDirectory = workingDirectory;
    launch.environment = prefix->Environment(extraEnvironment);
    launch.outputPath = prefix->path() + "/vemtra-output.txt";
    return launch;
}

class WindowsBuild : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(prefix && prefix->ready()) << "wineboot did not make the prefix"; }
    void TearDown() override { prefix->EndPrograms(); }
};

// What vemtra.exe imports: DLLs of every Windows only, nothing to ship beside it.
TEST(WindowsProgram, ImportsOnlyTheSystemsOwnDlls) {
    const std::string dump = CommandOutput("x86_64-w64-mingw32-objdump -p '" + kWindowsBuild +
                                           "/run/vemtra.exe' | grep 'DLL Name:'");
    std::set<std::string> dlls;
    std::regex name(R"(DLL Name: (\S+))");
    for (auto it = std::sregex_iterator(dump.begin(), dump.end(), name); it != std::sregex_iterator(); ++it) {
        std::string dll = (*it)[1];
        std::transform(dll.begin(), dll.end(), dll.begin(), [](unsigned char c) { return std::tolower(c); });
        dlls.insert(dll);
    }
    const std::set<std::string> system = {"advapi32.dll", "comctl32.dll", "gdi32.dll",   "glu32.dll",
                                          "imm32.dll",    "kernel32.dll", "msvcrt.dll",  "ole32.dll",
                                          "oleaut32.dll", "opengl32.dll", "shell32.dll", "shlwapi.dll",
                                          "user32.dll",   "version.dll",  "winmm.dll",   "setupapi.dll",
                                          "comdlg32.dll", "ws2_32.dll",   "winspool.drv"};
    ASSERT_TRUE(dlls.count("kernel32.dll") && dlls.count("opengl32.dll")) << dump;
    for (const std::string& dll : dlls)
        EXPECT_TRUE(system.count(dll)) << dll << " is not a DLL of every Windows";
}

// The icon, the version resource and the manifest with the UTF-8 code page are in the
// program's resources.
TEST(WindowsProgram, CarriesItsIconVersionAndManifest) {
    // The resource types at the top of the resource tree, as objdump lists them.
    const std::string resources =
        CommandOutput("x86_64-w64-mingw32-objdump -p '" + kWindowsBuild +
                      "/run/vemtra.exe' | sed -n '/Resource Directory section/,$p'");
    std::set<int> types;
    const std::regex type(R"(\n[0-9a-f]+   Entry: ID: 0x([0-9a-f]+))");
    for (auto it = std::sregex_iterator(resources.begin(), resources.end(), type);
         it != std::sregex_iterator(); ++it)
        types.insert(std::stoi((*it)[1], nullptr, 16));
    constexpr int kIcon = 3, kIconGroup = 14, kVersion = 16, kManifest = 24;
    EXPECT_EQ(types, (std::set<int>{kIcon, kIconGroup, kVersion, kManifest})) << resources.substr(0, 2000);

    const std::string exe = FileText(kWindowsBuild + "/run/vemtra.exe");
    // The version's strings are UTF-16.
    auto wide = [](const std::string& text) {
        std::string utf16;
        for (char c : text)
            utf16 += std::string{c, '\0'};
        return utf16;
    };
    EXPECT_NE(exe.find(wide("Vemtra, a real-time OpenGL demo")), std::string::npos);
    EXPECT_NE(exe.find(wide(VEMTRA_VERSION)), std::string::npos);
    EXPECT_NE(
        exe.find("<activeCodePage xmlns=\"http://schemas.microsoft.com/SMI/2019/WindowsSettings\">UTF-8"),
        std::string::npos);
}

// One run through the dialog: Return, the refused mode switch's box and its OK, the loop,
// an S shot, Escape. The demo window's id, or "" after a failed expectation.
struct WindowedRun {
    std::string window;
    WindowGeometry geometry;
};
WindowedRun RunWithAShot(DemoProcess& demo, const XServer& server, const std::string& logPath,
                         const std::string& shotPath, const std::string& reviewName) {
    WindowedRun run;
    const std::string dialog = AwaitWindow(demo, kConfigDialogTitle, "the configuration dialog");
    if (dialog.empty())
        return run;
    SavePictureForReview(CaptureScreen(server), reviewName + "_dialog");
    demo.PressKey(dialog, "Return");
    const std::string box = AwaitWindow(demo, kErrorBoxTitle, "the mode-switch box");
    if (box.empty())
        return run;
    SavePictureForReview(CaptureScreen(server), reviewName + "_mode_switch_failed");
    demo.PressKey(box, "Return");
    run.window = AwaitWindow(demo, kDemoWindowTitle, "the demo window");
    if (run.window.empty())
        return run;
    EXPECT_TRUE(AwaitFileLine(demo, logPath, kLoopJoinedLine, kStartupSeconds)) << demo.Describe();
    run.geometry = demo.Geometry(run.window);
    // Past the first fade from black.
    WaitUntil([&] { return !demo.running(); }, kShotAfterSeconds);
    demo.HoldKey(run.window, "s", kKeyHoldSeconds);
    EXPECT_TRUE(AwaitFileLine(demo, logPath, ShotLine(0), 30)) << demo.Describe();
    SavePictureForReview(ReadShot(shotPath), reviewName + "_shot");
    demo.HoldKey(run.window, "Escape", kKeyHoldSeconds);
    return run;
}

TEST_F(WindowsBuild, TheZipRunsAsTheLinuxBuildDoesAndKeepsItsSettings) {
    XvfbServer server;
    ASSERT_TRUE(server.running());
    UnpackedZip zip;
    ASSERT_TRUE(zip.unpacked()) << kZip;
    EXPECT_TRUE(fs::is_directory(zip.File("data/shots")));
    EXPECT_TRUE(fs::is_empty(zip.File("data/shots")));
    const std::string readme = FileText(zip.File("README.txt"));
    EXPECT_NE(readme.find("Escape"), std::string::npos);
    EXPECT_EQ(std::count(readme.begin(), readme.end(), '\n'), std::count(readme.begin(), readme.end(), '\r'))
        << "README.txt has CRLF line ends";

    WindowedRun windows;
    {
        DemoProcess demo(server, WineLaunch(zip.File("vemtra.exe"), zip.Folder()));
        windows = RunWithAShot(demo, server, zip.File("VemtraLog.txt"),
                               zip.File("data/shots/VemtraShot_000.tga"), "wine");
        ASSERT_FALSE(windows.window.empty());
        ASSERT_TRUE(EndsWith(demo, 0, 60));
    }
    // The shot has the size of the window's picture, as the log's window line tells it:
    // the largest 4:3 area of the client area the window's frame leaves of 800 x 600.
    const RgbPicture shot = ReadShot(zip.File("data/shots/VemtraShot_000.tga"));
    const std::string log = FileText(zip.File("VemtraLog.txt"));
    std::smatch size;
    ASSERT_TRUE(std::regex_search(
        log, size, std::regex(R"(      width = ([0-9]+), height = ([0-9]+), bpp = 32, fullscreen = 0)")));
    EXPECT_EQ(shot.width, std::stoi(size[1]));
    EXPECT_EQ(shot.height, std::stoi(size[2]));
    EXPECT_LE(shot.width, windows.geometry.width);
    EXPECT_LE(shot.height, windows.geometry.height);
    EXPECT_GT(LitBounds(shot).width, shot.width / 2) << "the shot is dark";

    RunFolder native;
    {
        DemoProcess demo(server, native);
        ASSERT_FALSE(
            RunWithAShot(demo, server, native.LogPath(), ShotPath(native, 0), "linux").window.empty());
        ASSERT_TRUE(EndsWith(demo, 0, 60));
    }

    // The log: CRLF line ends, and line for line the Linux build's.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), std::count(log.begin(), log.end(), '\r'));
    EXPECT_NE(log.find("\r\n"), std::string::npos);
    const std::vector<std::string> windowsLog = ComparableLog(TextLines(log));
    const std::vector<std::string> linuxLog = ComparableLog(native.LogLines());
    EXPECT_EQ(windowsLog.size(), linuxLog.size());
    for (size_t i = 0; i < std::min(windowsLog.size(), linuxLog.size()); ++i)
        ASSERT_EQ(windowsLog[i], linuxLog[i]) << "log line " << i + 1;
    const std::vector<std::string> lines = TextLines(log);
    EXPECT_TRUE(std::regex_match(
        lines[std::find(lines.begin(), lines.end(), "HDWR: Detecting CPU") - lines.begin() + 1],
        std::regex(R"(      CPU    '(Intel64|AMD64|x86).* Family [0-9]+ Model [0-9]+ Stepping [0-9]+')")));

    // The settings file: the Linux build's bytes for the same choices.
    EXPECT_EQ(ReadFileBytes(zip.File("Vemtra.cfg")), ReadFileBytes(native.SettingsPath()));
    EXPECT_EQ(ReadFileBytes(zip.File("Vemtra.cfg")), SettingsFile(k800x600, true));

    // A second start reads them back; Escape leaves the dialog.
    {
        DemoProcess demo(server, WineLaunch(zip.File("vemtra.exe"), zip.Folder()));
        const std::string dialog = AwaitWindow(demo, kConfigDialogTitle, "the dialog of the second start");
        ASSERT_FALSE(dialog.empty());
        demo.PressKey(dialog, "Escape");
        ASSERT_TRUE(EndsWith(demo, 0, 60));
    }
    const std::vector<std::string> second = TextLines(FileText(zip.File("VemtraLog.txt")));
    EXPECT_NE(std::find(second.begin(), second.end(), "CNFG: Success to Load 'Vemtra.cfg'"), second.end());
    EXPECT_NE(std::find(second.begin(), second.end(), "CNFG: Configuration Dialog returned Quit"),
              second.end());
}

// A start from a settings file whose mode the server offers: the dialog executed, the
// demo window and the loop waited for. The window's id, or "" after a failed expectation.
std::string RunFromSettingsToTheLoop(DemoProcess& demo, const std::string& logPath) {
    const std::string dialog = AwaitWindow(demo, kConfigDialogTitle, "the configuration dialog");
    if (dialog.empty())
        return "";
    demo.PressKey(dialog, "Return");
    const std::string window = AwaitWindow(demo, kDemoWindowTitle, "the demo window");
    if (window.empty())
        return "";
    EXPECT_TRUE(AwaitFileLine(demo, logPath, kLoopJoinedLine, kStartupSeconds)) << demo.Describe();
    return window;
}

TEST_F(WindowsBuild, FullscreenSwitchesTheModeAndGivesTheDesktopItsOwnBack) {
    XorgServer server;
    ASSERT_TRUE(server.running()) << server.Describe();
    const std::string desktop = server.ScreenSize();
    ASSERT_EQ(desktop, "1280x1024");
    UnpackedZip zip;
    ASSERT_TRUE(zip.unpacked());
    WriteFileBytes(zip.File("Vemtra.cfg"), SettingsFile(k640x480, true));
    DemoProcess demo(server, WineLaunch(zip.File("vemtra.exe"), zip.Folder()));
    const std::string window = RunFromSettingsToTheLoop(demo, zip.File("VemtraLog.txt"));
    ASSERT_FALSE(window.empty());
    EXPECT_EQ(server.ScreenSize(), "640x480");
    EXPECT_TRUE(demo.FindWindow(kErrorBoxTitle, 0).empty()) << "a mode-switch box";
    SavePictureForReview(CaptureScreen(server), "wine_fullscreen");
    const std::vector<std::string> log = TextLines(FileText(zip.File("VemtraLog.txt")));
    EXPECT_NE(std::find(log.begin(), log.end(), "      width = 640, height = 480, bpp = 32, fullscreen = 1"),
              log.end());
    demo.HoldKey(window, "Escape", kKeyHoldSeconds);
    ASSERT_TRUE(EndsWith(demo, 0, 60));
    EXPECT_TRUE(WaitUntil([&] { return server.ScreenSize() == desktop; }, 10)) << server.ScreenSize();
}

std::vector<int16_t> ReadPcm(const std::string& path) {
    const std::string bytes = FileText(path);
    std::vector<int16_t> pcm(bytes.size() / 2);
    std::memcpy(pcm.data(), bytes.data(), pcm.size() * 2);
    return pcm;
}

TEST_F(WindowsBuild, TheMusicReachesTheSoundServerThroughWine) {
    PulseServer sound;
    ASSERT_TRUE(sound.running()) << sound.Describe();
    XvfbServer server;
    ASSERT_TRUE(server.running());
    UnpackedZip zip;
    ASSERT_TRUE(zip.unpacked());
    WriteFileBytes(zip.File("Vemtra.cfg"), SettingsFile(k320x240, false));
    const std::string recording = zip.File("sound.raw");
    ASSERT_TRUE(sound.StartRecording(recording));
    DemoProcess demo(server, WineLaunch(zip.File("vemtra.exe"), zip.Folder(), sound.Environment()));
    const std::string window = RunFromSettingsToTheLoop(demo, zip.File("VemtraLog.txt"));
    ASSERT_FALSE(window.empty());
    // Six seconds of the soundtrack played.
    WaitUntil([&] { return !demo.running(); }, 7);
    demo.HoldKey(window, "Escape", kKeyHoldSeconds);
    ASSERT_TRUE(EndsWith(demo, 0, 60));
    sound.StopRecording();
    const DecodedMp3 soundtrack = DecodeMp3(std::string(VEMTRA_RUN_DIR) + "/data/music/kelvaron.mp3");
    ASSERT_TRUE(soundtrack.opened);
    const SoundComparison heard = CompareWithSoundtrack(soundtrack.pcm, ReadPcm(recording), 5000.0);
    std::printf("sound through Wine: offset %.1f ms, %d windows of 10 ms, %d missing, drift %.2f ms\n",
                heard.OffsetMs(), heard.windows, heard.missing, heard.DriftMs());
    ASSERT_TRUE(heard.found) << "the soundtrack's start is not in the recording";
    EXPECT_LT(heard.missing, heard.windows / 10) << "the first gap at " << heard.firstMissingMs << " ms";
}

// The Windows path of the Start-menu entry's target, read from the shortcut file (a
// Windows shortcut holds its target's path as text).
std::string ShortcutTarget(const std::string& path) {
    const std::string bytes = FileText(path);
    const std::regex target(R"(([A-Z]:\\[^\x00]*\\vemtra\.exe))");
    std::smatch match;
    return std::regex_search(bytes, match, target) ? match[1].str() : "";
}

TEST_F(WindowsBuild, TheInstallerInstallsTheProgramAndItsUninstallerRemovesIt) {
    XvfbServer server;
    ASSERT_TRUE(server.running());
    ASSERT_EQ(prefix->Run({kSetup, "/S"}, server.display()), 0);
    const std::string installed = prefix->DriveC("Program Files/Vemtra");
    EXPECT_TRUE(FileExists(installed + "/vemtra.exe"));
    EXPECT_TRUE(FileExists(installed + "/Uninstall.exe"));
    EXPECT_TRUE(FileExists(installed + "/resources/textures/loading.jpg"));
    EXPECT_TRUE(FileExists(installed + "/resources/music/kelvaron.mp3"));
    EXPECT_FALSE(fs::exists(installed + "/data")) << "the installed folder holds no data\\ to write in";
    const std::string shortcut =
        prefix->DriveC("ProgramData/Microsoft/Windows/Start Menu/Programs/Vemtra.lnk");
    ASSERT_TRUE(FileExists(shortcut));
    const std::string target = ShortcutTarget(shortcut);
    EXPECT_EQ(target, "C:\\Program Files\\Vemtra\\vemtra.exe");
    // Registered with Windows for its list of programs.
    EXPECT_NE(FileText(prefix->path() + "/system.reg").find("\\\\Uninstall\\\\Vemtra]"), std::string::npos);

    {
        DemoProcess demo(server, WineLaunch(target, prefix->DriveC("")));
        const std::string dialog = AwaitWindow(demo, kConfigDialogTitle, "the installed program's dialog");
        ASSERT_FALSE(dialog.empty());
        demo.PressKey(dialog, "Return");
        const std::string box = AwaitWindow(demo, kErrorBoxTitle, "the mode-switch box");
        ASSERT_FALSE(box.empty());
        demo.PressKey(box, "Return");
        const std::string window = AwaitWindow(demo, kDemoWindowTitle, "the demo window");
        ASSERT_FALSE(window.empty());
        const std::string user = prefix->LocalAppData() + "/Vemtra";
        ASSERT_TRUE(AwaitFileLine(demo, user + "/VemtraLog.txt", kLoopJoinedLine, kStartupSeconds));
        demo.HoldKey(window, "Escape", kKeyHoldSeconds);
        ASSERT_TRUE(EndsWith(demo, 0, 60));
    }
    const std::string user = prefix->LocalAppData() + "/Vemtra";
    const std::vector<std::string> log = TextLines(FileText(user + "/VemtraLog.txt"));
    // Every picture came from the installed folder: none failed to load.
    EXPECT_NE(std::find(log.begin(), log.end(), "JPG:  Success to open 'data\\textures\\loading.jpg'"),
              log.end());
    for (const std::string& line : log)
        EXPECT_TRUE(line.find("Failed") == std::string::npos || line.rfind("CNFG: Failed to Load", 0) == 0)
            << line;
    EXPECT_TRUE(FileExists(user + "/Vemtra.cfg"));
    EXPECT_TRUE(fs::is_directory(user + "/data/shots"));
    EXPECT_FALSE(FileExists(installed + "/VemtraLog.txt"));

    ASSERT_EQ(prefix->Run({"C:\\Program Files\\Vemtra\\Uninstall.exe", "/S"}, server.display()), 0);
    EXPECT_TRUE(WaitUntil([&] { return !fs::exists(installed); }, 30)) << "the program's folder stays";
    EXPECT_FALSE(FileExists(shortcut));
    EXPECT_EQ(FileText(prefix->path() + "/system.reg").find("\\\\Uninstall\\\\Vemtra]"), std::string::npos);
    EXPECT_TRUE(FileExists(user + "/VemtraLog.txt")) << "the user's own folder is kept";
    EXPECT_TRUE(FileExists(user + "/Vemtra.cfg"));
}

} // namespace
