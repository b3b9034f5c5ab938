// vemtra_capture: pictures of the demo through its real start-up and frame routines.
//
//   vemtra_capture --size 800x600 --step 16 --times 0,1000,16800 --out dir
//                  [--fine from:step] [--sheet file.png] [--columns n]
//                  [--seed N] [--no-loading] [--audio file.raw]
//
// Run it in the run folder (it reads data/ and writes VemtraLog.txt there). Frames are
// drawn at demo times 0, step, 2 step, ... like a machine that takes `step` ms per frame,
// and from `from` on every fine `step` ms (a coarse lead-up to the part under review
// keeps the run short; the camera's shot clocks add up the frame deltas, so they stay
// on time). Each requested time gets a frame of its own, written as frame_<ms>.png;
// with --sheet the same frames are also tiled, in time order, into one labelled PNG. The
// loading screen's pictures are written as loading_*.png: the black first picture,
// the fade-in, the bar empty, half full and full, and the fade-out. Sound goes to SDL's
// dummy driver, or with --audio to the disk driver's raw 44100 Hz stereo 16-bit file.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "FrameSheet.h"
#include "app/shell/OffscreenDemo.h"
#include "tools/common/FrameReadback.h"
#include "tools/common/PngFile.h"

namespace {

struct Options {
    int width = 800;
    int height = 600;
    double step = 16.0;
    double fineFrom = -1.0; // no fine part
    double fineStep = 0.0;
    std::vector<double> times;
    std::string out = "capture";
    std::string sheet;
    int columns = 6;
    unsigned seed = 1;
    bool loading = true;
    std::string audio;
};

void Usage() {
    std::fprintf(stderr, "usage: vemtra_capture [--size WxH] [--step ms] [--times t1,t2,...] [--out dir]\n"
                         "                      [--fine from:step] [--sheet file.png] [--columns n]\n"
                         "                      [--seed n] [--no-loading] [--audio file.raw]\n");
}

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--size" && hasValue) {
            if (std::sscanf(argv[++i], "%dx%d", &options.width, &options.height) != 2 || options.width < 16 ||
                options.height < 16 || options.width > 8192 || options.height > 8192)
                return false;
        } else if (arg == "--step" && hasValue) {
            options.step = std::atof(argv[++i]);
            if (options.step <= 0.0)
                return false;
        } else if (arg == "--fine" && hasValue) {
            if (std::sscanf(argv[++i], "%lf:%lf", &options.fineFrom, &options.fineStep) != 2 ||
                options.fineFrom < 0.0 || options.fineStep <= 0.0)
                return false;
        } else if (arg == "--sheet" && hasValue) {
            options.sheet = argv[++i];
        } else if (arg == "--columns" && hasValue) {
            options.columns = std::atoi(argv[++i]);
            if (options.columns < 1 || options.columns > 64)
                return false;
        } else if (arg == "--times" && hasValue) {
            std::stringstream list(argv[++i]);
            std::string item;
            while (std::getline(list, item, ','))
                options.times.push_back(std::atof(item.c_str()));
        } else if (arg == "--out" && hasValue) {
            options.out = argv[++i];
        } else if (arg == "--seed" && hasValue) {
            options.seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        } else if (arg == "--audio" && hasValue) {
            options.audio = argv[++i];
        } else if (arg == "--no-loading") {
            options.loading = false;
        } else {
            return false;
        }
    }
    return true;
}

// The loading screen's swaps worth a picture, by their number during start-up: 1 is the
// black first picture, 2-101 the fade-in, 102-138 the 37 steps, 139-238 the fade-out.
const std::map<int, const char*> kLoadingPictures = {
    {1, "loading_0_black"},           {51, "loading_1_fadein_half"},   {101, "loading_2_fadein_end"},
    {102, "loading_3_step01_empty"},  {120, "loading_4_step19_half"},  {138, "loading_5_step37_full"},
    {139, "loading_6_fadeout_start"}, {189, "loading_7_fadeout_half"}, {238, "loading_8_fadeout_end"}};

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        Usage();
        return 2;
    }
    // The tool's own choice of audio output; the demo itself reads no environment.
    if (options.audio.empty()) {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    } else {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", options.audio.c_str(), 1);
    }
    ::mkdir(options.out.c_str(), 0777);

    OffscreenDemo demo;
    if (!demo.Open(options.width, options.height, options.seed)) {
        std::fprintf(stderr, "vemtra_capture: no offscreen context (%s)\n", demo.error());
        return 1;
    }
    int written = 0;
    auto write = [&](const std::string& name) {
        const std::string path = options.out + "/" + name + ".png";
        if (WritePng(path, options.width, options.height, ReadFrameTopDown(options.width, options.height))) {
            std::printf("%s\n", path.c_str());
            ++written;
        } else {
            std::fprintf(stderr, "vemtra_capture: cannot write %s\n", path.c_str());
        }
    };
    if (options.loading)
        demo.onStartupSwap = [&](int swap) {
            auto picture = kLoadingPictures.find(swap);
            if (picture != kLoadingPictures.end())
                write(picture->second);
        };
    if (!demo.Start()) {
        std::fprintf(stderr, "vemtra_capture: start-up failed (see VemtraLog.txt)\n");
        demo.Stop();
        return 1;
    }

    // The frame times: the steps up to the last requested time and each requested time.
    std::vector<double> pending = options.times;
    std::sort(pending.begin(), pending.end());
    pending.erase(std::unique(pending.begin(), pending.end()), pending.end());
    std::vector<double> frames;
    if (!pending.empty()) {
        const bool fine = options.fineFrom >= 0.0;
        for (long k = 0;; ++k) {
            const double ms = k * options.step;
            if (ms > pending.back() || (fine && ms >= options.fineFrom))
                break;
            frames.push_back(ms);
        }
        if (fine)
            for (long k = 0; options.fineFrom + k * options.fineStep <= pending.back(); ++k)
                frames.push_back(options.fineFrom + k * options.fineStep);
        frames.insert(frames.end(), pending.begin(), pending.end());
        std::sort(frames.begin(), frames.end());
        frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
    }
    FrameSheet sheet(options.width, options.height, options.columns);
    size_t next = 0;
    for (double ms : frames) {
        const bool running = demo.Frame(ms);
        if (next < pending.size() && pending[next] == ms) {
            char name[32];
            std::snprintf(name, sizeof name, "frame_%06ld", static_cast<long>(ms));
            write(name);
            if (!options.sheet.empty())
                sheet.Add(ReadFrameTopDown(options.width, options.height), static_cast<long>(ms));
            ++next;
        }
        demo.Swap();
        if (!running)
            break; // the demo ended: later times have no picture
    }
    if (!options.sheet.empty()) {
        if (sheet.Write(options.sheet)) {
            std::printf("%s (%zu frames)\n", options.sheet.c_str(), sheet.Count());
        } else {
            std::fprintf(stderr, "vemtra_capture: cannot write the sheet %s\n", options.sheet.c_str());
            written = 0;
        }
    }
    demo.Stop();
    return written > 0 || (pending.empty() && !options.loading) ? 0 : 1;
}
