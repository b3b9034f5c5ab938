// The end-to-end harness on posix_spawn, xdotool and Xlib.
#include "tests/e2e/DemoHarness.h"

// Before Xlib, whose macros (None, Bool) would break it.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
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

extern char** environ;

namespace fs = std::filesystem;

namespace {

std::vector<char*> ArgumentVector(std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    return argv;
}

std::vector<std::string> EnvironmentWithDisplay(const std::string& display) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry)
        if (std::strncmp(*entry, "DISPLAY=", 8) != 0)
            environment.push_back(*entry);
    environment.push_back("DISPLAY=" + display);
    return environment;
}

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
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, AnyPropertyType, &type, &format, &count,
                           &remaining, &data) == Success &&
        data) {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    if (title.empty()) {
        char* name = nullptr;
        if (XFetchName(display, window, &name) && name) {
            title = name;
            XFree(name);
        }
    }
    return title;
}

// The first viewable top-level window whose title matches, as a decimal id, or "".
// Without a window manager the top-level windows are the root's children.
std::string FindViewableWindow(const std::string& displayName, const std::regex& pattern) {
    Display* display = XOpenDisplay(displayName.c_str());
    if (!display)
        return "";
    std::string found;
    Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, root, &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count && found.empty(); ++i) {
            XWindowAttributes attributes;
            if (!XGetWindowAttributes(display, children[i], &attributes) ||
                attributes.map_state != IsViewable)
                continue;
            if (std::regex_search(WindowTitle(display, children[i]), pattern))
                found = std::to_string(children[i]);
        }
        if (children)
            XFree(children);
    }
    XCloseDisplay(display);
    return found;
}

} // namespace

void Pause(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

bool FileExists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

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

void ExpectLogMatches(const std::vector<std::string>& log, const std::vector<std::string>& expected) {
    for (size_t i = 0; i < expected.size() && i < log.size(); ++i) {
        std::string pattern;
        for (size_t at = 0; at < expected[i].size();) {
            const size_t any = expected[i].find("<any>", at);
            const std::string literal =
                expected[i].substr(at, any == std::string::npos ? std::string::npos : any - at);
            pattern += std::regex_replace(literal, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
            if (any == std::string::npos)
                break;
            pattern += ".*";
            at = any + 5;
        }
        EXPECT_TRUE(std::regex_match(log[i], std::regex(pattern)))
            << "line " << i + 1 << ": \"" << log[i] << "\" should be \"" << expected[i] << "\"";
    }
    EXPECT_EQ(log.size(), expected.size());
}

XvfbServer::XvfbServer() {
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return;
    std::vector<std::string> arguments = {"Xvfb",      "-displayfd", std::to_string(pipeFds[1]),
                                          "-screen",   "0",          "1280x1024x24",
                                          "-nolisten", "tcp",        "-noreset"};
    std::vector<char*> argv = ArgumentVector(arguments);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environ) == 0)
        pid_ = pid;
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    char number[32] = {};
    size_t length = 0;
    const double deadline = Now() + 20.0;
    while (pid_ > 0 && length < sizeof number - 1 && Now() < deadline) {
        const ssize_t got = read(pipeFds[0], number + length, 1);
        if (got <= 0 || number[length] == '\n')
            break;
        ++length;
    }
    close(pipeFds[0]);
    number[length] = '\0';
    if (length == 0)
        return;
    // Ready when it takes a connection. (-noreset: without it the server resets when
    // this probe, its last client, disconnects, and refuses connections meanwhile.)
    const std::string display = std::string(":") + number;
    while (Now() < deadline) {
        if (Display* connection = XOpenDisplay(display.c_str())) {
            XCloseDisplay(connection);
            display_ = display;
            return;
        }
        Pause(0.05);
    }
}

XvfbServer::~XvfbServer() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

RunFolder::RunFolder(bool withData) {
    std::string pattern = (fs::temp_directory_path() / "vemtra-run-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    path_ = made ? made : "";
    if (path_.empty() || !withData)
        return;
    fs::create_directories(path_ + "/data");
    std::error_code ignored;
    fs::create_directory_symlink(std::string(VEMTRA_RUN_DIR) + "/data/textures", path_ + "/data/textures",
                                 ignored);
    fs::create_directory_symlink(std::string(VEMTRA_RUN_DIR) + "/data/music", path_ + "/data/music", ignored);
}

RunFolder::~RunFolder() {
    if (path_.empty())
        return;
    std::error_code ignored;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
}

void RunFolder::CopyTexturesWithout(const std::string& missing) {
    const std::string textures = path_ + "/data/textures";
    fs::remove(textures);
    fs::create_directories(textures);
    for (const fs::directory_entry& entry :
         fs::directory_iterator(std::string(VEMTRA_RUN_DIR) + "/data/textures"))
        if (entry.path().filename() != missing)
            fs::copy_file(entry.path(), textures / entry.path().filename());
}

DemoProcess::DemoProcess(const XvfbServer& server, const RunFolder& folder) : DemoProcess(server.display(), folder) {}

DemoProcess::DemoProcess(const std::string& display, const RunFolder& folder) : display_(display) {
    std::vector<std::string> arguments = {VEMTRA_BINARY};
    std::vector<char*> argv = ArgumentVector(arguments);
    std::vector<std::string> environment = EnvironmentWithDisplay(display_);
    std::vector<char*> envp = ArgumentVector(environment);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.path().c_str());
    outputPath_ = folder.File("vemtra-output.txt");
    posix_spawn_file_actions_addopen(&actions, 1, outputPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    if (posix_spawn(&pid, VEMTRA_BINARY, &actions, nullptr, argv.data(), envp.data()) == 0)
        pid_ = pid;
    posix_spawn_file_actions_destroy(&actions);
}

DemoProcess::~DemoProcess() {
    if (running()) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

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

bool DemoProcess::WaitForExit(double timeoutSeconds) {
    const double deadline = Now() + timeoutSeconds;
    while (running()) {
        if (Now() > deadline)
            return false;
        Pause(0.05);
    }
    return true;
}

std::string DemoProcess::Xdotool(const std::vector<std::string>& arguments) {
    std::string command = "DISPLAY=" + display_ + " xdotool";
    for (const std::string& argument : arguments)
        command += " '" + argument + "'";
    command += " 2>/dev/null";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            output += buffer;
        pclose(pipe);
    }
    while (!output.empty() && (output.back() == '\n' || output.back() == ' '))
        output.pop_back();
    return output;
}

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

void DemoProcess::PressKey(const std::string& windowId, const std::string& key) {
    Xdotool({"windowfocus", "--sync", windowId});
    Xdotool({"key", "--clearmodifiers", key});
}

void DemoProcess::HoldKey(const std::string& windowId, const std::string& key, double seconds) {
    Xdotool({"windowfocus", "--sync", windowId});
    Xdotool({"keydown", key});
    Pause(seconds);
    Xdotool({"keyup", key});
}

void DemoProcess::SendCloseRequest(const std::string& windowId) {
    Display* display = XOpenDisplay(display_.c_str());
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
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    XCloseDisplay(display);
}

std::string DemoProcess::Describe() {
    std::string text = running() ? "vemtra is running" : "vemtra ended with " + std::to_string(exitCode_);
    std::ifstream in(outputPath_);
    std::string line;
    int lines = 0;
    while (std::getline(in, line) && lines < 40) {
        if (line.rfind("ALSA lib", 0) == 0)
            continue; // the audio library's complaints about a machine without sound
        text += "\n  " + line;
        ++lines;
    }
    return text;
}

WindowGeometry DemoProcess::Geometry(const std::string& windowId) {
    WindowGeometry geometry;
    Display* display = XOpenDisplay(display_.c_str());
    if (!display)
        return geometry;
    const Window window = static_cast<Window>(std::strtoul(windowId.c_str(), nullptr, 10));
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes)) {
        Window child;
        XTranslateCoordinates(display, window, attributes.root, 0, 0, &geometry.x, &geometry.y, &child);
        geometry.width = attributes.width;
        geometry.height = attributes.height;
    }
    XCloseDisplay(display);
    return geometry;
}

std::vector<std::string> ShellStartLines() {
    return {
        "Vemtra v0.5 - Start Logging",
        "",
        "CNFG: Open Configuration Dialog",
        "CNFG: Try to Load 'Vemtra.cfg'",
        "CNFG: Success to Load 'Vemtra.cfg'",
        "CNFG: Try to Save 'Vemtra.cfg'",
        "CNFG: Success to Save 'Vemtra.cfg'",
        "CNFG: Configuration Dialog returned Run",
        "CNFG: Specificatons of Configuration",
        "      W:640, H:480, BPP:32, FS:0, CS:0, MIX:4, IPO:1, 16MIX:1, STR:1, DLK:1, RMP:1",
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
        "      width = 640, height = 480, bpp = 32, fullscreen = 0",
        "MWND: Try to Initialize",
    };
}
