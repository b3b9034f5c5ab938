// The Wine prefix of the Windows tests, on Wine's own programs.
#include "tests/wine/WinePrefix.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "tools/common/ChildProcess.h"

namespace fs = std::filesystem;

namespace {

// Drives one Wine prefix by running Wine's own programs as child processes, each with an
// environment built from the prefix's path. The constructor creates the prefix and keeps the
// outcome in ready_; Run starts a program and then waits for the prefix's wineserver. The
// destructor ends what still runs while folder_ still exists, since members are destroyed after
// its body. Every program goes through RunChild, which bounds each wait.
std::string Variable(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value ? value : fallback;
}

constexpr int kRunSeconds = 180; // a Wine program of the tests ends well within this

// Runs a program to its end, at most kRunSeconds (then it is killed); its exit code, or
// -1000 when it could not be started or did not end by itself.
int RunChild(const std::vector<std::string>& arguments, const std::vector<std::string>& environment) {
    const int pid = SpawnQuiet(arguments, environment);
    if (pid <= 0)
        return -1000;
    // 180 * 20 = 3600 polls, 50 ms apart, make up the 180 seconds.
    for (int waited = 0; waited < kRunSeconds * 20; ++waited) {
        int status = 0;
        // WNOHANG gives 0 while the child runs, so status is read only once it has ended; death by
        // a signal counts as -1000.
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1000;
        usleep(50000);
    }
    kill(pid, SIGKILL);
    // Reaps the killed child, which would otherwise stay a zombie.
    waitpid(pid, nullptr, 0);
    return -1000;
}

} // namespace

std::vector<std::string> WinePrefix::Environment(const std::vector<std::string>& extra) const {
    std::vector<std::string> environment = {"WINEPREFIX=" + path(),
                                            "WINEDEBUG=-all",
                                            "WINEDLLOVERRIDES=mscoree,mshtml=",
                                            "HOME=" + Variable("HOME", "/root"),
                                            "PATH=" + Variable("PATH", "/usr/bin:/bin"),
                                            "USER=" + Variable("USER", "root")};
    environment.insert(environment.end(), extra.begin(), extra.end());
    return environment;
}

int WinePrefix::Run(const std::vector<std::string>& arguments, const std::string& display) const {
    std::vector<std::string> environment = Environment();
    if (!display.empty())
        environment.push_back("DISPLAY=" + display);
    std::vector<std::string> program = {"/usr/bin/wine"};
    program.insert(program.end(), arguments.begin(), arguments.end());
    const int code = RunChild(program, environment);
    // The result is dropped so that the caller gets the program's own code; this wait has its own
    // 180 seconds.
    RunChild({"/usr/bin/wineserver", "-w"}, environment);
    return code;
}

WinePrefix::WinePrefix() {
    if (path().empty())
        return;
    const std::vector<std::string> environment = Environment();
    // The first failure skips the rest.
    ready_ = RunChild({"/usr/bin/wineboot", "-i"}, environment) == 0 &&
             RunChild({"/usr/bin/wineserver", "-w"}, environment) == 0 &&
             fs::is_directory(path() + "/drive_c");
}

void WinePrefix::EndPrograms() const {
    if (path().empty())
        return;
    RunChild({"/usr/bin/wineserver", "-k"}, Environment());
    RunChild({"/usr/bin/wineserver", "-w"}, Environment());
}

WinePrefix::~WinePrefix() {
    EndPrograms();
}

std::string WinePrefix::LocalAppData() const {
    std::error_code error;
    // With the error_code overload a missing users folder gives an empty loop, not an exception.
    for (const auto& user : fs::directory_iterator(DriveC("users"), error)) {
        const fs::path local = user.path() / "AppData" / "Local";
        if (user.path().filename() != "Public" && fs::is_directory(local, error))
            return local.string();
    }
    return "";
}
