// X server processes (see XServer.h) on posix_spawn, xrandr and Xlib.
#include "tools/common/XServer.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <chrono>
#include <regex>
#include <thread>

#include "tools/common/ChildProcess.h"

namespace {

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

XServer::~XServer() {
    Stop();
}

void XServer::Stop() {
    StopProcess(pid_);
    pid_ = -1;
    display_.clear();
}

void XServer::Start(std::vector<std::string> arguments) {
    if (arguments.empty())
        return;
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return;
    // The server writes its display number to this pipe once it listens.
    arguments.insert(arguments.begin() + 1, {"-displayfd", std::to_string(pipeFds[1])});
    pid_ = SpawnQuiet(arguments, CurrentEnvironment(), pipeFds[0]);
    close(pipeFds[1]);
    char number[32] = {};
    size_t length = 0;
    const double deadline = Now() + 30.0;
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
    // Ready when it takes a connection.
    const std::string display = std::string(":") + number;
    while (Now() < deadline) {
        if (Display* connection = XOpenDisplay(display.c_str())) {
            XCloseDisplay(connection);
            display_ = display;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

std::string XServer::ScreenSize() const {
    if (display_.empty())
        return "";
    // "DUMMY0 connected primary 800x600+0+0 ..." or, for a server without outputs,
    // "Screen 0: minimum ..., current 800 x 600, maximum ...".
    const std::string report = CommandOutput("DISPLAY=" + display_ + " xrandr --current 2>/dev/null");
    std::smatch match;
    if (std::regex_search(report, match, std::regex(R"( connected (primary )?([0-9]+x[0-9]+)\+)")))
        return match[2];
    if (std::regex_search(report, match, std::regex(R"(current ([0-9]+) x ([0-9]+))")))
        return match[1].str() + "x" + match[2].str();
    return "";
}
