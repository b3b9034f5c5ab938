// i3 as a child process (see TilingWindowManager.h).
#include "tests/e2e/TilingWindowManager.h"

#include <chrono>
#include <fstream>
#include <thread>

#include "tools/common/ChildProcess.h"
#include "tools/common/XServer.h"

namespace {

// Runs i3 on the test's X server and talks to it with i3-msg over a control socket in the scratch
// folder. The constructor writes the configuration that names this socket, starts i3 and polls
// until it answers; later commands use the same socket.
double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

TilingWindowManager::TilingWindowManager(const XServer& server) {
    if (folder_.path().empty() || !server.running())
        return;
    const std::string configuration = folder_.path() + "/config";
    {
        // The inner scope closes the stream, so the whole configuration is on disk before i3
        // starts and reads it.
        std::ofstream out(configuration);
        out << "# i3 config file (v4)\n"
            << "font pango:DejaVu Sans 8\n"
            << "ipc-socket " << Socket() << "\n";
    }
    std::vector<std::string> environment = EnvironmentWithDisplay(server.display());
    environment.push_back("XDG_CONFIG_HOME=/nonexistent"); // nothing from a user's settings
    pid_ = SpawnQuiet({"i3", "-c", configuration}, environment);
    // It has taken the screen once its control socket answers.
    const std::string ask = "i3-msg -s '" + Socket() + "' -t get_version 2>/dev/null";
    const double deadline = Now() + 30.0;
    // Ends on an answer, after 30 s, or at once without a process; in the last two cases ready_
    // stays false.
    while (pid_ > 0 && !ready_ && Now() < deadline) {
        ready_ = CommandOutput(ask).find("\"human_readable\"") != std::string::npos;
        if (!ready_)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

TilingWindowManager::~TilingWindowManager() {
    StopProcess(pid_);
}

void TilingWindowManager::CloseFocusedWindow() {
    CommandOutput("i3-msg -s '" + Socket() + "' kill 2>/dev/null");
}
