// vemtra_bench_demo: the frame rate of the whole demo, printed as figures.
//
//   vemtra_bench_demo [--sizes 800x600,1024x768] [--skip-real] [--skip-scenes] [--skip-trace]
//                     [--baseline other-build-folder] [--rounds n]
//
// For each size, three measurements:
//   1. The real vemtra in a window on a private Xvfb (Mesa llvmpipe), started through
//      its dialog from a settings file of that size, left to play to its end; the
//      figure is the average its own log reports ("MWND: Average FPS").
//   2. Frames per second in each scene: the real start-up and frame routines on an
//      offscreen context of that size, with a clock that follows the wall clock, so
//      every scene gets the frames a real run would give it.
//   3. The limit of the frame loop: the real run traced with apitrace and replayed by
//      glretrace in benchmark mode (the recorded OpenGL calls with no work of the
//      demo's own), and the ratio of the real rate to the replay's: three real runs and
//      three replays, the median of the three ratios (single runs move by a tenth).
// With --baseline naming another build's folder (one with tools/bench/vemtra_bench_demo
// built), the per-scene rates of that build are measured in the same run, alternating
// with this build's, --rounds times each (the median is printed), so that a change is
// seen side by side on the same machine under the same load.
// Needs Xvfb and xdotool; the trace needs Debian's apitrace and apitrace-tracers
// packages (apt-get install apitrace apitrace-tracers) and is skipped without them.
// Each size takes about five minutes. Not a test: nothing here passes or fails.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/shell/OffscreenDemo.h"
#include "scenes/DemoTimeline.h"
#include "tools/common/ChildProcess.h"
#include "tools/common/ScratchFolder.h"
#include "tools/common/XvfbServer.h"

namespace fs = std::filesystem;

namespace {

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void Pause(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

bool Installed(const char* program) {
    return !CommandOutput(std::string("command -v ") + program + " 2>/dev/null").empty();
}

// A scratch run folder whose data/ links to the build's pictures and music.
struct RunFolder {
    RunFolder() { LinkRunData(folder.path(), VEMTRA_RUN_DIR); }
    ScratchFolder folder{"vemtra-bench"};
    const std::string& path = folder.path();
};

// The settings file's resolution entry for a size at 32 bits per pixel.
int ResolutionIndex(int width, int height) {
    const int sizes[][2] = {{320, 240}, {400, 300},  {512, 384},  {640, 480},
                            {800, 600}, {1024, 768}, {1280, 1024}};
    for (int i = 0; i < 7; ++i)
        if (sizes[i][0] == width && sizes[i][1] == height)
            return 7 + i;
    return -1;
}

// Runs vemtra (behind `prefix`, e.g. the tracer) through its dialog to its end; the
// average frame rate of its log, or a negative number.
double RunRealDemo(int width, int height, const std::vector<std::string>& prefix, const std::string& folder,
                   const std::string& display) {
    const unsigned char settings[15] = {static_cast<unsigned char>(ResolutionIndex(width, height)),
                                        0,
                                        0,
                                        4,
                                        1,
                                        1,
                                        1,
                                        1,
                                        1,
                                        'V',
                                        'e',
                                        'm',
                                        't',
                                        'r',
                                        'a'};
    std::ofstream(folder + "/Vemtra.cfg", std::ios::binary)
        .write(reinterpret_cast<const char*>(settings), 15);
    std::vector<std::string> arguments = prefix;
    arguments.push_back(VEMTRA_BINARY);
    std::vector<char*> argv = ArgumentVector(arguments);
    std::vector<std::string> environment = EnvironmentWithDisplay(display);
    std::vector<char*> envp = ArgumentVector(environment);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const bool spawned =
        posix_spawnp(&pid, arguments[0].c_str(), &actions, nullptr, argv.data(), envp.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!spawned)
        return -1;
    const std::string xdotool = "DISPLAY=" + display + " xdotool ";
    std::string dialog;
    for (const double deadline = Now() + 60; dialog.empty() && Now() < deadline; Pause(0.2)) {
        std::istringstream found(CommandOutput(xdotool +
                                               "search --onlyvisible --name '^Vemtra v" VEMTRA_VERSION
                                               " Configuration$' 2>/dev/null"));
        std::getline(found, dialog);
    }
    if (!dialog.empty()) {
        CommandOutput(xdotool + "windowfocus --sync " + dialog + " 2>/dev/null");
        CommandOutput(xdotool + "key Return 2>/dev/null");
    }
    int status = 0;
    for (const double deadline = Now() + 600; waitpid(pid, &status, WNOHANG) == 0;) {
        if (Now() > deadline || dialog.empty()) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        Pause(0.2);
    }
    std::ifstream log(folder + "/VemtraLog.txt");
    for (std::string line; std::getline(log, line);) {
        double fps = 0;
        if (std::sscanf(line.c_str(), "MWND: Average FPS: %lf", &fps) == 1)
            return fps;
    }
    return -1;
}

struct SceneWindow {
    const char* name;
    double from, to;
};
// Real runs and replays whose ratios give the median.
constexpr int kRatioRuns = 3;

const SceneWindow kScenes[] = {
    {"scene 1 (mountains)", kScene1Start, kScene2Start}, {"scene 2 (metaballs)", kScene2Start, kScene3Start},
    {"scene 3 (lattice)", kScene3Start, kScene4Start},   {"scene 4 (cave)", kScene4Start, kScene5Start},
    {"scene 5 (space)", kScene5Start, kTimelineEnd},
};

// The real frame routines offscreen with a clock that follows the wall clock.
void PerSceneRates(int width, int height) {
    RunFolder folder;
    char previous[4096];
    if (!getcwd(previous, sizeof previous) || chdir(folder.path.c_str()) != 0)
        return;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        OffscreenDemo demo;
        if (!demo.Open(width, height, 1) || !demo.Start()) {
            std::printf("  per scene: no offscreen demo (%s)\n", demo.error());
        } else {
            long frames[5] = {};
            const double start = Now();
            for (bool running = true; running;) {
                const double ms = (Now() - start) * 1000.0;
                running = demo.Frame(ms);
                demo.Swap();
                glFinish(); // a window's swap waits for the picture too
                for (int s = 0; s < 5; ++s)
                    if (ms >= kScenes[s].from && ms < kScenes[s].to)
                        ++frames[s];
            }
            for (int s = 0; s < 5; ++s)
                std::printf("  %-22s %8.1f fps\n", kScenes[s].name,
                            frames[s] * 1000.0 / (kScenes[s].to - kScenes[s].from));
            demo.Stop();
        }
    }
    if (chdir(previous) != 0)
        std::perror("chdir");
}

// The per-scene rates of a vemtra_bench_demo program (this one or another build's),
// measured in a child process so that every measurement gets a fresh demo; negative
// where a rate is missing.
std::vector<double> ChildSceneRates(const std::string& program, int width, int height) {
    std::vector<double> rates(5, -1.0);
    std::istringstream out(CommandOutput("'" + program + "' --skip-real --skip-trace --sizes " +
                                         std::to_string(width) + "x" + std::to_string(height) +
                                         " 2>/dev/null"));
    for (std::string line; std::getline(out, line);) {
        int scene = 0;
        double fps = 0;
        if (std::sscanf(line.c_str(), " scene %d (%*[^)]) %lf fps", &scene, &fps) == 2 && scene >= 1 &&
            scene <= 5)
            rates[scene - 1] = fps;
    }
    return rates;
}

double Median(std::vector<double> values) {
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// This build's and the baseline's per-scene rates, alternating, `rounds` times each.
void SceneRatesBesideBaseline(int width, int height, const std::string& baseline, int rounds) {
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const std::string other = baseline + "/tools/bench/vemtra_bench_demo";
    if (!fs::exists(other)) {
        std::printf("  no %s: build vemtra_bench_demo there first\n", other.c_str());
        return;
    }
    std::vector<std::vector<double>> mine(5), theirs(5);
    for (int r = 0; r < rounds; ++r) {
        const std::vector<double> a = ChildSceneRates(self, width, height);
        const std::vector<double> b = ChildSceneRates(other, width, height);
        for (int s = 0; s < 5; ++s) {
            mine[s].push_back(a[s]);
            theirs[s].push_back(b[s]);
        }
    }
    std::printf("  per scene, offscreen, real-time clock, median of %d (this build | %s):\n", rounds,
                baseline.c_str());
    for (int s = 0; s < 5; ++s) {
        const double m = Median(mine[s]), t = Median(theirs[s]);
        std::printf("  %-22s %8.1f fps | %8.1f fps   x %.2f\n", kScenes[s].name, m, t, t > 0 ? m / t : 0.0);
    }
}

// Traces a real run and replays it in benchmark mode; the replay's frame rate.
double TraceAndReplay(int width, int height, const std::string& display) {
    RunFolder folder;
    const std::string trace = folder.path + "/vemtra.trace";
    const double traced = RunRealDemo(width, height, {"apitrace", "trace", "--api", "gl", "--output", trace},
                                      folder.path, display);
    if (traced < 0 || !fs::exists(trace))
        return -1;
    std::printf("  traced run              %8.1f fps (slowed by the tracer)\n", traced);
    const std::string replay = CommandOutput("DISPLAY=" + display + " glretrace -b '" + trace + "' 2>&1");
    const size_t at = replay.find("average of ");
    return at == std::string::npos ? -1 : std::atof(replay.c_str() + at + 11);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::pair<int, int>> sizes = {{800, 600}, {1024, 768}};
    bool real = true, scenes = true, trace = true;
    std::string baseline;
    int rounds = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--sizes" && i + 1 < argc) {
            sizes.clear();
            std::stringstream list(argv[++i]);
            for (std::string item; std::getline(list, item, ',');) {
                int w = 0, h = 0;
                if (std::sscanf(item.c_str(), "%dx%d", &w, &h) == 2 && ResolutionIndex(w, h) >= 0)
                    sizes.push_back({w, h});
            }
        } else if (arg == "--skip-real") {
            real = false;
        } else if (arg == "--skip-scenes") {
            scenes = false;
        } else if (arg == "--skip-trace") {
            trace = false;
        } else if (arg == "--baseline" && i + 1 < argc) {
            baseline = argv[++i];
        } else if (arg == "--rounds" && i + 1 < argc && std::atoi(argv[i + 1]) > 0) {
            rounds = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: vemtra_bench_demo [--sizes WxH,...] [--skip-real] [--skip-scenes] "
                                 "[--skip-trace]\n"
                                 "                         [--baseline build-folder] [--rounds n]\n");
            return 2;
        }
    }
    if (!Installed("Xvfb") || !Installed("xdotool")) {
        std::fprintf(stderr, "vemtra_bench_demo: needs Xvfb and xdotool\n");
        return 1;
    }
    if (trace && (!Installed("apitrace") || !Installed("glretrace"))) {
        std::printf("no apitrace: the replay limit is skipped (apt-get install apitrace apitrace-tracers)\n");
        trace = false;
    }
    std::printf("vemtra whole-demo frame rates, %u cores, Mesa llvmpipe under Xvfb\n",
                std::thread::hardware_concurrency());
    for (const auto& [width, height] : sizes) {
        std::printf("%d x %d\n", width, height);
        double realFps = -1;
        if (real || trace) {
            XvfbServer server;
            if (!server.running()) {
                std::printf("  no Xvfb\n");
                continue;
            }
            // With the trace, three real runs and three replays: the median ratio.
            const int runs = trace ? kRatioRuns : 1;
            std::vector<double> ratios;
            for (int run = 0; run < runs; ++run) {
                if (real) {
                    RunFolder folder;
                    realFps = RunRealDemo(width, height, {}, folder.path, server.display());
                    std::printf("  real run, average       %8.1f fps\n", realFps);
                }
                if (trace) {
                    const double replayFps = TraceAndReplay(width, height, server.display());
                    std::printf("  glretrace -b replay     %8.1f fps\n", replayFps);
                    if (realFps > 0 && replayFps > 0)
                        ratios.push_back(realFps / replayFps);
                }
                std::fflush(stdout);
            }
            if (!ratios.empty())
                std::printf("  real / replay, median of %zu %5.2f\n", ratios.size(), Median(ratios));
        }
        if (scenes && !baseline.empty()) {
            SceneRatesBesideBaseline(width, height, baseline, rounds);
        } else if (scenes) {
            std::printf("  per scene, offscreen, real-time clock:\n");
            PerSceneRates(width, height);
        }
        std::fflush(stdout);
    }
    return 0;
}
