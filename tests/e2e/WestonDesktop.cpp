// Weston on its X11 back-end with XWayland (see WestonDesktop.h).
#include "tests/e2e/WestonDesktop.h"

#include <X11/Xlib.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "tests/e2e/DemoHarness.h"
#include "tools/common/ChildProcess.h"

namespace {

// A bare name, which Wayland clients look up inside XDG_RUNTIME_DIR; that is why Environment()
// hands out both variables together.
const char* const kSocket = "wayland-vemtra";

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Gives "" for a file that cannot be opened, so the constructor can poll the log before Weston has
// created it.
std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

WestonDesktop::WestonDesktop() {
    // An early return leaves display_ empty, which is what running() reports as not started.
    if (!screen_.running() || runtime_.path().empty())
        return;
    std::vector<std::string> environment = EnvironmentWithDisplay(screen_.display());
    environment.push_back("XDG_RUNTIME_DIR=" + runtime_.path());
    // The CPU renderer: Weston's own drawing leaves the OpenGL of the machine to the demo.
    pid_ = SpawnQuiet({"weston", "--backend=x11-backend.so", "--use-pixman", "--width=1280", "--height=1024",
                       "--xwayland", "--no-config", "--idle-time=0", std::string("--socket=") + kSocket,
                       "--log=" + runtime_.path() + "/weston.log"},
                      environment);
    if (pid_ <= 0)
        return;
    // Weston names XWayland's display in its log once it listens; XWayland itself starts
    // with the first client, this one.
    const std::regex listening(R"(xserver listening on display (:[0-9]+))");
    // One 30 s deadline covers both waits: if the log line takes 12 s to appear, 18 s remain for
    // the first connection.
    const double deadline = Now() + 30.0;
    std::string display;
    while (display.empty() && Now() < deadline) {
        std::smatch match;
        const std::string log = ReadText(runtime_.path() + "/weston.log");
        if (std::regex_search(log, match, listening))
            display = match[1];
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    while (!display.empty() && Now() < deadline) {
        if (Display* connection = OpenDisplay(display)) {
            XCloseDisplay(connection);
            // Set only after a connection has succeeded, so running() never becomes true on the
            // log line alone; after a timeout it stays false, though pid_ still holds the process
            // for the destructor to stop.
            display_ = display;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

WestonDesktop::~WestonDesktop() {
    // This runs before the members are destroyed, so Weston is stopped while its Xvfb and runtime
    // folder still exist.
    StopProcess(pid_); // XWayland and the shell's clients end with it
}

std::vector<std::string> WestonDesktop::Environment() const {
    return {std::string("WAYLAND_DISPLAY=") + kSocket, "XDG_RUNTIME_DIR=" + runtime_.path()};
}

void WestonDesktop::HoldKey(const std::string& key, double seconds) {
    // The key goes to the Xvfb's display, not to display_: Weston must receive it first as its own
    // keyboard input.
    const std::string xdotool = "DISPLAY=" + screen_.display() + " xdotool";
    CommandOutput(xdotool + " keydown '" + key + "' 2>/dev/null");
    Pause(seconds);
    CommandOutput(xdotool + " keyup '" + key + "' 2>/dev/null");
}

std::string WestonDesktop::Describe() const {
    if (!screen_.running())
        return "Xvfb did not start";
    return "Weston log:\n" + ReadText(runtime_.path() + "/weston.log");
}
