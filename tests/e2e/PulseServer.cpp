// PulseAudio and its recorder as child processes (see PulseServer.h).
#include "tests/e2e/PulseServer.h"

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "tools/common/ChildProcess.h"

namespace {

const char* const kSink = "vemtra";

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The environment of the server and its tools: every folder they would write to is the
// scratch folder, so no user's settings, cookie or runtime folder is touched.
std::vector<std::string> PrivateEnvironment(const std::string& folder) {
    std::vector<std::string> environment;
    for (const std::string& entry : CurrentEnvironment())
        if (entry.rfind("HOME=", 0) != 0 && entry.rfind("XDG_", 0) != 0 && entry.rfind("PULSE_", 0) != 0)
            environment.push_back(entry);
    environment.push_back("HOME=" + folder);
    environment.push_back("XDG_RUNTIME_DIR=" + folder);
    environment.push_back("XDG_CONFIG_HOME=" + folder);
    return environment;
}

} // namespace

PulseServer::PulseServer() {
    if (folder_.path().empty())
        return;
    {
        std::ofstream script(folder_.path() + "/server.pa");
        script << "load-module module-native-protocol-unix socket=" << Socket() << " auth-anonymous=1\n"
               << "load-module module-null-sink sink_name=" << kSink
               << " rate=44100 channels=2 format=s16le\n"
               << "set-default-sink " << kSink << "\n";
    }
    // Debug messages, with times, name every underrun. Without shared memory the sound
    // travels over the socket: the recorder could not map the player's memory anyway,
    // and the server would log an error and copy each block.
    pid_ = SpawnQuiet({"pulseaudio", "--daemonize=no", "-n", "-F", folder_.path() + "/server.pa",
                       "--exit-idle-time=-1", "--use-pid-file=no", "--log-level=debug", "--disable-shm=yes",
                       "--log-time=yes", "--log-target=file:" + folder_.path() + "/pulse.log"},
                      PrivateEnvironment(folder_.path()));
    // Ready once it answers with its sink as the default.
    const std::string ask = "PULSE_SERVER=unix:" + Socket() + " pactl info 2>/dev/null";
    const double deadline = Now() + 30.0;
    while (pid_ > 0 && !ready_ && Now() < deadline) {
        ready_ = CommandOutput(ask).find(std::string("Default Sink: ") + kSink) != std::string::npos;
        if (!ready_)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

PulseServer::~PulseServer() {
    StopRecording();
    StopProcess(pid_);
}

std::vector<std::string> PulseServer::Environment() const {
    return {"PULSE_SERVER=unix:" + Socket()};
}

bool PulseServer::StartRecording(const std::string& path) {
    StopRecording();
    // The recorder asks for a sound card's short buffer. With the default (two seconds)
    // the null sink renders that far ahead and takes a new player's first sound only at
    // the end of its block, so the music would start up to two seconds late and its
    // end would be cut by the demo's own end.
    std::vector<std::string> environment = PrivateEnvironment(folder_.path());
    environment.push_back("PULSE_SERVER=unix:" + Socket());
    recorder_ = SpawnQuiet({"parec", "--device=" + std::string(kSink) + ".monitor", "--format=s16le",
                            "--rate=44100", "--channels=2", "--raw", "--latency-msec=20", path},
                           environment);
    return recorder_ > 0;
}

void PulseServer::StopRecording() {
    StopProcess(recorder_); // the recorder writes what it holds and ends
    recorder_ = -1;
}

int PulseServer::Streams() const {
    const std::string list =
        CommandOutput("PULSE_SERVER=unix:" + Socket() + " pactl list short sink-inputs 2>/dev/null");
    if (list.empty())
        return 0;
    return 1 + static_cast<int>(std::count(list.begin(), list.end(), '\n'));
}

int PulseServer::Underruns() const {
    std::ifstream in(folder_.path() + "/pulse.log");
    int ends = 0;
    for (std::string line; std::getline(in, line);)
        if (line.find("end of underrun") != std::string::npos)
            ++ends;
    return std::max(ends - 1, 0); // a new stream's first sound is logged the same way
}

void PulseServer::Kill() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
    ready_ = false;
}

std::string PulseServer::Describe() const {
    std::ifstream in(folder_.path() + "/pulse.log");
    std::stringstream text;
    text << in.rdbuf();
    return "PulseAudio log:\n" + text.str();
}
