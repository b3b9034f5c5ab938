// The end-to-end harness on posix_spawn, xdotool, xrandr and Xlib.
#include "tests/e2e/DemoHarness.h"
#include "tests/e2e/ScreenPictures.h"
#include "tests/support/LinesInOrder.h"
#include "tests/support/TestSupport.h"
#include "tools/common/ChildProcess.h"

// Before Xlib, whose macros (None, Bool) would break it.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Windows come and go while the harness looks at them: an error about one that is gone
// is an answer ("not there"), not a reason to end the test program.
int IgnoreXError(Display*, XErrorEvent*) {
    // Xlib ignores the value returned here. What counts is that the handler returns at all: Xlib's
    // default handler prints the error and exits the process, while after this one the failing
    // call simply reports failure to its caller.
    return 0;
}

// Seconds on the monotonic clock, so a change of the system time can't stretch or cut a wait. Only
// differences between two results mean anything.
double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The window's title: _NET_WM_NAME (UTF-8, as SDL and FLTK set it) or WM_NAME.
std::string WindowTitle(Display* display, Window window) {
    std::string title;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    // The length 1024 counts 32-bit units, so up to 4096 bytes of title are read. A window without
    // the property still gives Success but no data, which is why both are tested.
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, AnyPropertyType, &type, &format, &count,
                           &remaining, &data) == Success &&
        data) {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    // An empty _NET_WM_NAME is treated like a missing one, and the older property is asked.
    if (title.empty()) {
        char* name = nullptr;
        if (XFetchName(display, window, &name) && name) {
            title = name;
            XFree(name);
        }
    }
    return title;
}

// The first viewable window at or below `window` whose title matches, as a decimal id,
// or "". Without a window manager the top-level windows are the root's children; with
// one they sit inside its frames.
std::string FindViewableBelow(Display* display, Window window, const std::regex& pattern, int depth) {
    // Depth-first search: a child's own title is tested before anything inside it. XQueryTree
    // lists siblings from the bottom of the stacking order up, so of two matching siblings the
    // lower one is found.
    std::string found;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return found;
    for (unsigned int i = 0; i < count && found.empty(); ++i) {
        XWindowAttributes attributes;
        // A child that vanished since XQueryTree fails here and is skipped. Skipping an unviewable
        // child together with its subtree loses nothing, as a window is viewable only if all its
        // ancestors are mapped.
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        if (std::regex_search(WindowTitle(display, children[i]), pattern))
            found = std::to_string(children[i]);
        else if (depth > 1)
            found = FindViewableBelow(display, children[i], pattern, depth - 1);
    }
    if (children)
        XFree(children);
    return found;
}

std::string FindViewableWindow(const std::string& displayName, const std::regex& pattern) {
    Display* display = OpenDisplay(displayName);
    if (!display)
        return "";
    // Depth 3 covers the root's children, their children and one level more; at depth 1 the search
    // stops descending. A client inside a window manager's frame is found at the second or third
    // level.
    const std::string found = FindViewableBelow(display, DefaultRootWindow(display), pattern, 3);
    XCloseDisplay(display);
    return found;
}

} // namespace

void Pause(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// True for a folder as well as a file. Links are followed, so a link whose target is gone counts
// as absent.
bool FileExists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// A file that can't be opened gives no lines, the same as an empty one, so callers can poll a log
// before it has been created.
std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

// The whole file is read again on each round, and at least once even with a timeout of 0. A last
// line that is only half written doesn't compare equal yet; a later round sees it complete.
bool WaitForLine(const std::string& path, const std::string& line, double timeoutSeconds) {
    const double deadline = Now() + timeoutSeconds;
    do {
        const std::vector<std::string> lines = ReadLines(path);
        if (std::find(lines.begin(), lines.end(), line) != lines.end())
            return true;
        Pause(0.05);
    } while (Now() < deadline);
    return false;
}

// The question comes before the look at the clock, so there is one more try after the last pause.
// With a quick `done` and a timeout of 0.12 s it is asked at about 0, 0.05, 0.10 and 0.15 s before
// the answer is false.
bool WaitUntil(const std::function<bool()>& done, double timeoutSeconds) {
    const double deadline = Now() + timeoutSeconds;
    for (;;) {
        if (done())
            return true;
        if (Now() >= deadline)
            return false;
        Pause(0.05);
    }
}

// Compares the part both lists have, then the lengths. The checks are non-fatal, so one run shows
// every differing line; a single missing line makes those after it differ too, so the first
// message is the one to read.
void ExpectLogMatches(const std::vector<std::string>& log, const std::vector<std::string>& expected) {
    for (size_t i = 0; i < expected.size() && i < log.size(); ++i)
        EXPECT_TRUE(LineMatches(log[i], expected[i]))
            << "line " << i + 1 << ": \"" << log[i] << "\" should be \"" << expected[i] << "\"";
    EXPECT_EQ(log.size(), expected.size());
}

// Works in two passes: the first drops the refused Modeline entries and collects the remaining
// names, the second rewrites the Modes and Virtual lines. The names must be complete before any
// Modes line is written, wherever it stands in the file. With a 1280x1024 desktop, 320x240 left
// out and mode lines for 1280x1024, 640x480 and 320x240, the result is Modes "1280x1024"
// "640x480".
XorgServer::XorgServer(const XorgScreen& screen) {
    if (folder_.path().empty())
        return;
    // The configuration of tests/e2e with the test's desktop and modes: the desktop's
    // size comes first in the Modes line, so the server starts in it.
    const std::string desktop =
        std::to_string(screen.desktopWidth) + "x" + std::to_string(screen.desktopHeight);
    auto offered = [&](const std::string& mode) {
        return std::find(screen.withoutModes.begin(), screen.withoutModes.end(), mode) ==
               screen.withoutModes.end();
    };
    std::ifstream in(std::string(VEMTRA_SOURCE_DIR) + "/tests/e2e/" + screen.configuration);
    std::ofstream out(folder_.path() + "/xorg.conf");
    std::string line;
    std::smatch match;
    // The first group of the modes and virtualSize patterns keeps the line's indentation. The
    // whitespace required after Modes keeps that pattern from matching a Modeline entry.
    const std::regex modeline(R"re(^\s*Modeline\s+"([^"]+)")re"), modes(R"(^(\s*)Modes\s)"),
        virtualSize(R"(^(\s*)Virtual\s)");
    std::vector<std::string> modeNames;
    std::vector<std::string> lines;
    while (std::getline(in, line)) {
        if (std::regex_search(line, match, modeline)) {
            if (!offered(match[1]))
                continue;
            modeNames.push_back(match[1]);
        }
        lines.push_back(line);
    }
    for (std::string& kept : lines) {
        if (std::regex_search(kept, match, modes)) {
            // match points into kept, so its text is copied out before the assignment replaces the
            // string; match must not be used after this.
            kept = match[1].str() + "Modes \"" + desktop + "\"";
            for (const std::string& name : modeNames)
                if (name != desktop)
                    kept += " \"" + name + "\"";
        } else if (std::regex_search(kept, match, virtualSize)) {
            kept = match[1].str() + "Virtual " + std::to_string(screen.desktopWidth) + " " +
                   std::to_string(screen.desktopHeight);
        }
        out << kept << "\n";
    }
    // Closed explicitly because out lives until the constructor ends: the server would otherwise
    // start while part of its configuration could still be in the buffer.
    out.close();
    // With -noreset the server keeps its state when its last client leaves, which happens often
    // here as the harness opens and closes a connection for each query. The log goes into the
    // scratch folder, where Describe reads it.
    Start({"Xorg", "-config", folder_.path() + "/xorg.conf", "-logfile", folder_.path() + "/Xorg.log",
           "-noreset", "-nolisten", "tcp", "-novtswitch"});
}

XorgServer::~XorgServer() {
    Stop(); // before its configuration and log go with folder_
}

// Picks only the lines marked as errors (EE) or warnings (WW). Without a log the text is just the
// heading.
std::string XorgServer::Describe() const {
    std::string text = "Xorg log:";
    std::ifstream in(folder_.path() + "/Xorg.log");
    std::string line;
    while (std::getline(in, line))
        if (line.find("(EE)") != std::string::npos || line.find("(WW)") != std::string::npos)
            text += "\n  " + line;
    return text;
}

// Blocks until the window manager is ready or 20 seconds have passed. A failure isn't reported
// here: ready_ stays false, so a test has to ask running() before it relies on frames or
// minimising.
WindowManager::WindowManager(const XServer& server) {
    std::vector<std::string> environment = EnvironmentWithDisplay(server.display());
    // A configuration of its own: nothing from the machine's or a user's settings.
    environment.push_back("XDG_CONFIG_HOME=/nonexistent");
    pid_ = SpawnQuiet({"openbox", "--sm-disable"}, environment);
    // It has taken the screen once it announces itself on the root window.
    Display* display = OpenDisplay(server.display());
    if (!display)
        return;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const double deadline = Now() + 20.0;
    while (!ready_ && Now() < deadline && pid_ > 0) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, remaining = 0;
        unsigned char* data = nullptr;
        // Reads one 32-bit unit, a single window id. As long as the property is missing the call
        // succeeds with nothing in it, and the loop goes on.
        if (XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, AnyPropertyType,
                               &type, &format, &count, &remaining, &data) == Success &&
            data) {
            ready_ = count == 1;
            XFree(data);
        }
        if (!ready_)
            Pause(0.05);
    }
    XCloseDisplay(display);
}

WindowManager::~WindowManager() {
    StopProcess(pid_);
}

RunFolder::RunFolder(bool withData) {
    if (withData && !path().empty())
        LinkRunData(path(), VEMTRA_RUN_DIR);
}

std::vector<std::string> RunFolder::LogLines() const {
    return ReadLines(LogPath());
}

bool RunFolder::LogHas(const std::string& line) const {
    const std::vector<std::string> lines = LogLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::string RunFolder::Output() const {
    return ReadFileText(OutputPath());
}

// fs::remove takes away the link itself and leaves the build's textures, which other runs use,
// untouched. On a folder that already has files in it, it throws, so this is for a run folder
// whose textures are still the link. The name is compared with its extension.
void RunFolder::CopyTexturesWithout(const std::string& missing) {
    const std::string textures = path() + "/data/textures";
    fs::remove(textures);
    fs::create_directories(textures);
    for (const fs::directory_entry& entry :
         fs::directory_iterator(std::string(VEMTRA_RUN_DIR) + "/data/textures"))
        if (entry.path().filename() != missing)
            fs::copy_file(entry.path(), textures / entry.path().filename());
}

DemoProcess::DemoProcess(const XServer& server, const RunFolder& folder,
                         const std::vector<std::string>& extraEnvironment)
    : DemoProcess(server.display(), folder, extraEnvironment) {}

DemoProcess::DemoProcess(const std::string& display, const RunFolder& folder,
                         const std::vector<std::string>& extraEnvironment)
    : display_(display) {
    DemoLaunch launch;
    launch.program = VEMTRA_BINARY;
    // The demo starts in the run folder, the place where SettingsPath and LogPath expect its
    // files.
    launch.workingDirectory = folder.path();
    launch.outputPath = folder.OutputPath();
    std::vector<std::string> environment = EnvironmentWithDisplay(display_);
    environment.insert(environment.end(), extraEnvironment.begin(), extraEnvironment.end());
    Start(launch, environment);
}

// launch.environment is passed on as it is, with DISPLAY added at the end, so it must not bring a
// DISPLAY of its own.
DemoProcess::DemoProcess(const XServer& server, const DemoLaunch& launch) : display_(server.display()) {
    std::vector<std::string> environment = launch.environment;
    environment.push_back("DISPLAY=" + display_);
    Start(launch, environment);
}

// Builds the command line, then describes to posix_spawn what the child does before it becomes the
// program. A failed start shows only in pid_ staying -1, so running() answers false and exitCode()
// stays at -1000.
void DemoProcess::Start(const DemoLaunch& launch, std::vector<std::string> environment) {
    std::vector<std::string> arguments;
    // A launch that sets user must set group too, because both are handed to setpriv. As setpriv
    // becomes the program, pid_ names the demo itself and signals and the exit status are the
    // demo's own.
    if (launch.user >= 0) {
        // setpriv gives up this process's user, group and supplementary groups, then
        // becomes the program (same process id).
        arguments = {"/usr/bin/setpriv", "--reuid=" + std::to_string(launch.user),
                     "--regid=" + std::to_string(launch.group), "--clear-groups"};
    }
    arguments.push_back(launch.program);
    arguments.insert(arguments.end(), launch.arguments.begin(), launch.arguments.end());
    std::vector<char*> argv = ArgumentVector(arguments);
    std::vector<char*> envp = ArgumentVector(environment);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child carries these actions out in the order they are added: a relative output path
    // would be resolved in the working directory. Describe opens the same path from this process,
    // so it should be absolute. The file is opened before setpriv changes the user.
    posix_spawn_file_actions_addchdir_np(&actions, launch.workingDirectory.c_str());
    outputPath_ = launch.outputPath;
    posix_spawn_file_actions_addopen(&actions, 1, outputPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Standard error shares the open file with standard output, and thus its write position, so
    // neither stream overwrites the other.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    // The signals a terminal sends, with their default actions as a shell's foreground
    // program has them, whatever this test program inherited.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int number : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&defaults, number);
    // The set has no effect without the flag below. A signal ignored by the parent stays ignored
    // in a new program, and Signal(SIGINT) could then do nothing.
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    // posix_spawn returns an error number rather than -1, and it doesn't search PATH, so argv[0]
    // has to be a path.
    if (posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), envp.data()) == 0)
        pid_ = pid;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
}

// running() has just collected the process if it ended, so the kill can't hit a process id the
// system has given to something else. The waitpid leaves no zombie behind.
DemoProcess::~DemoProcess() {
    if (running()) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

// Polls without blocking and also collects the ended process, so exitCode_ is set only once this
// has noticed the end. An exit with 3 gives 3; death by SIGTERM (15) gives -15. pid_ then becomes
// -1, which makes later calls answer false at once and keeps the code.
bool DemoProcess::running() {
    if (pid_ <= 0)
        return false;
    int status = 0;
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == 0)
        return true;
    if (done == pid_)
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    pid_ = -1;
    return false;
}

// On a timeout the process is left running; the destructor ends it.
bool DemoProcess::WaitForExit(double timeoutSeconds) {
    const double deadline = Now() + timeoutSeconds;
    while (running()) {
        if (Now() > deadline)
            return false;
        Pause(0.05);
    }
    return true;
}

// Each argument is put in single quotes for the shell, so it must not contain a single quote
// itself. Error messages of xdotool are dropped, and a failure shows only in the returned text.
std::string DemoProcess::Xdotool(const std::vector<std::string>& arguments) {
    std::string command = "DISPLAY=" + display_ + " xdotool";
    for (const std::string& argument : arguments)
        command += " '" + argument + "'";
    return CommandOutput(command + " 2>/dev/null");
}

// The pattern may match anywhere in a title unless it is anchored, and windows of every client on
// the display are considered. The wait ends early when the demo has ended, so a crash at start-up
// doesn't cost the full timeout.
std::string DemoProcess::FindWindow(const std::string& namePattern, double timeoutSeconds) {
    const std::regex pattern(namePattern);
    const double deadline = Now() + timeoutSeconds;
    do {
        const std::string id = FindViewableWindow(display_, pattern);
        if (!id.empty())
            return id;
        Pause(0.1);
    } while (Now() < deadline && running());
    return "";
}

// No window is named for the key, so xdotool injects it as real keyboard input that goes to the
// focus. That is why the focus is set first, with --sync waiting until it has arrived.
void DemoProcess::PressKey(const std::string& windowId, const std::string& key) {
    Xdotool({"windowfocus", "--sync", windowId});
    Xdotool({"key", "--clearmodifiers", key});
}

void DemoProcess::HoldKey(const std::string& windowId, const std::string& key, double seconds) {
    Xdotool({"windowfocus", "--sync", windowId});
    Xdotool({"keydown", key});
    Pause(seconds);
    // The server regards the key as pressed until this release, so leaving it out would affect
    // later key presses too.
    Xdotool({"keyup", key});
}

void DemoProcess::PressKeyOnFocus(const std::string& key) {
    Xdotool({"key", "--clearmodifiers", key});
}

void DemoProcess::HoldKeyOnFocus(const std::string& key, double seconds) {
    Xdotool({"keydown", key});
    Pause(seconds);
    Xdotool({"keyup", key});
}

std::string DemoProcess::FocusedWindow() {
    // With -f the window that really has the focus is reported; without it xdotool may climb to a
    // parent that has a WM_CLASS.
    return Xdotool({"getwindowfocus", "-f"});
}

// Minimising and Restore are requests to a window manager, so they need one running on the
// display.
void DemoProcess::Minimise(const std::string& windowId) {
    Xdotool({"windowminimize", "--sync", windowId});
}

void DemoProcess::Restore(const std::string& windowId) {
    Xdotool({"windowactivate", "--sync", windowId});
}

// The check through running() keeps the signal from going to a process id that has already been
// collected.
void DemoProcess::Signal(int number) {
    if (running())
        kill(pid_, number);
}

void DemoProcess::DestroyWindow(const std::string& windowId) {
    Display* display = OpenDisplay(display_);
    if (!display)
        return;
    XDestroyWindow(display, static_cast<Window>(std::strtoul(windowId.c_str(), nullptr, 10)));
    // Closing the connection also sends the buffered destroy request. If the window is already
    // gone, the resulting error ends in IgnoreXError.
    XCloseDisplay(display);
}

// Builds the message a window manager sends when its close button is pressed: type WM_PROTOCOLS,
// with the protocol's atom and a time as 32-bit items, which Xlib takes as longs. It works without
// a window manager.
void DemoProcess::SendCloseRequest(const std::string& windowId) {
    Display* display = OpenDisplay(display_);
    if (!display)
        return;
    const Window window = static_cast<Window>(std::strtoul(windowId.c_str(), nullptr, 10));
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window.
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    XCloseDisplay(display);
}

std::string DemoProcess::Describe() {
    // Asking running() first brings exitCode_ up to date for the text. An end code of -1000 means
    // no exit status was ever collected.
    std::string text = running() ? "vemtra is running" : "vemtra ended with " + std::to_string(exitCode_);
    std::ifstream in(outputPath_);
    std::string line;
    int lines = 0;
    while (std::getline(in, line) && lines < 40) {
        text += "\n  " + line;
        ++lines;
    }
    return text;
}

WindowGeometry DemoProcess::Geometry(const std::string& windowId) {
    WindowGeometry geometry;
    Display* display = OpenDisplay(display_);
    if (!display)
        return geometry;
    const Window window = static_cast<Window>(std::strtoul(windowId.c_str(), nullptr, 10));
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes)) {
        Window child;
        // The position in the attributes is relative to the parent, which may be a frame, so the
        // window's corner is translated to root coordinates. If the window is gone, the result
        // keeps its defaults of -1, -1 and size 0.
        XTranslateCoordinates(display, window, attributes.root, 0, 0, &geometry.x, &geometry.y, &child);
        geometry.width = attributes.width;
        geometry.height = attributes.height;
    }
    XCloseDisplay(display);
    return geometry;
}

WindowGeometry DemoProcess::OuterGeometry(const std::string& windowId) {
    WindowGeometry geometry;
    Display* display = OpenDisplay(display_);
    if (!display)
        return geometry;
    Window window = static_cast<Window>(std::strtoul(windowId.c_str(), nullptr, 10));
    // Up to the child of the root: the frame, or the window itself.
    for (;;) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &count))
            break;
        if (children)
            XFree(children);
        // A parent of 0 means the id was the root itself, which has nothing above it.
        if (parent == root || parent == 0)
            break;
        window = parent;
    }
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes)) {
        // This window is a child of the root, so its position is already in screen coordinates and
        // is that of the border's outer corner. The width leaves the border out: 640 with a border
        // of 1 gives 642.
        geometry.x = attributes.x;
        geometry.y = attributes.y;
        geometry.width = attributes.width + 2 * attributes.border_width;
        geometry.height = attributes.height + 2 * attributes.border_width;
    }
    XCloseDisplay(display);
    return geometry;
}

Display* OpenDisplay(const std::string& name) {
    // Runs once, at the first call and before any connection is opened here. The handler applies
    // to the whole process, so it covers every Xlib connection of the test program. The caller
    // closes the display it gets.
    static const auto previous = XSetErrorHandler(IgnoreXError);
    (void)previous;
    return XOpenDisplay(name.c_str());
}

void SaveScreenForReview(const XServer& server, const std::string& name) {
    if (const char* folder = std::getenv("VEMTRA_REVIEW_PICTURES"); folder && *folder)
        SavePictureForReview(CaptureScreen(server), name);
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void PauseUntil(std::chrono::steady_clock::time_point since, double seconds) {
    const double left = seconds - Seconds(since);
    if (left > 0)
        Pause(left);
}

// Expects uncompressed 24-bit pixels directly after the 18-byte header. Data shorter than the
// header gives black.
Colour BandColour(const std::vector<unsigned char>& tga, double top, double bottom) {
    Colour c;
    if (tga.size() < 18)
        return c;
    // Sizes are stored low byte first: 128 and 2 give 128 + 2 * 256 = 640.
    const int width = tga[12] | tga[13] << 8, height = tga[14] | tga[15] << 8;
    const bool topFirst = tga[17] & 0x20;
    long count = 0;
    for (int y = static_cast<int>(top * height); y < static_cast<int>(bottom * height); ++y) {
        // y counts from the top, while the file may store the bottom row first. For a height of
        // 480 and a band from 0.25 to 0.5, y runs from 120 to 239, and y = 120 is stored row 359
        // in a bottom-first file.
        const int row = topFirst ? y : height - 1 - y;
        for (int x = 0; x < width; ++x) {
            const size_t at = 18 + (static_cast<size_t>(row) * width + x) * 3;
            if (at + 2 >= tga.size())
                return c;
            // TGA stores each pixel as blue, green, red.
            c.b += tga[at];
            c.g += tga[at + 1];
            c.r += tga[at + 2];
            ++count;
        }
    }
    // A band too thin to hold a row has no pixels and stays black instead of dividing by zero.
    if (count) {
        c.r /= count;
        c.g /= count;
        c.b /= count;
    }
    return c;
}

std::vector<std::string> ShellStartLines(int width, int height, bool fullscreen) {
    const std::string w = std::to_string(width), h = std::to_string(height), fs = fullscreen ? "1" : "0";
    // Apart from "<any>", these texts must equal the log character for character, spelling and
    // spacing included, and in this order. The size and the fullscreen flag appear twice: 640, 480
    // and false give "W:640, H:480, BPP:32, FS:0" and later "width = 640, height = 480, bpp = 32,
    // fullscreen = 0".
    return {
        "Vemtra v" VEMTRA_VERSION " - Start Logging",
        "",
        "CNFG: Open Configuration Dialog",
        "CNFG: Try to Load 'Vemtra.cfg'",
        "CNFG: Success to Load 'Vemtra.cfg'",
        "CNFG: Try to Save 'Vemtra.cfg'",
        "CNFG: Success to Save 'Vemtra.cfg'",
        "CNFG: Configuration Dialog returned Run",
        "CNFG: Specificatons of Configuration",
        "      W:" + w + ", H:" + h + ", BPP:32, FS:" + fs +
            ", CS:0, MIX:4, IPO:1, 16MIX:1, STR:1, DLK:1, RMP:1",
        "MWND: Try to RegisterWindowClass",
        "MWND: Success to RegisterWindowClass",
        "MWND: Try to CreateWindowGL",
        "MWND: Success to CreateWindowGL",
        "HDWR: Detecting CPU",
        "      CPU    '<any>'",
        "      Vendor '<any>'",
        "HDWR: Detecting Memory",
        "      Physical RAM <any> KB",
        "      Available    <any>%",
        "HDWR: Detecting Graphics Card",
        "      Renderer '<any>'",
        "      Vendor   '<any>'",
        "      Version  '<any>'",
        "MWND: Specifications of WindowGL",
        "      width = " + w + ", height = " + h + ", bpp = 32, fullscreen = " + fs,
        "MWND: Try to Initialize",
    };
}
