// vemtra_bench_startup: where start-up spends its time and memory.
//
//   vemtra_bench_startup [--size WxH] [--system-audio] [--runs N] [--against BUILD_FOLDER]
//
// Run it in the run folder. The first pass runs the real Initialize on an offscreen context and
// splits it by the loading screen's swaps (fade-in, catalogue, lists, the rest, fade-out);
// "without the two fades" is the whole less the two fade lines (the first holds
// loading.jpg too). The second pass repeats the pieces one by one without logging: picture
// decoding, texture upload with mipmaps (and gluBuild2DMipmaps and the driver's own
// mipmap generation for comparison), one loading step's rendering, the three display
// lists, opening the music and the delay until its first buffer. Peak memory is the
// process's high-water mark after start-up. Each figure is the median of several runs,
// each in a process of its own, beside another build's (tools/common/BenchmarkRounds.h).
#include <GL/gl.h>

#include <GL/glu.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "app/shell/OffscreenDemo.h"
#include "platform/JpegDecoder.h"
#include "platform/FileSystem.h"
#include "resources/MeshLists.h"
#include "resources/MipmapChain.h"
#include "resources/TextureManager.h"
#include "runtime/Music.h"
#include "scenes/DemoState.h"
#include "tools/common/BenchmarkRounds.h"

#ifndef GL_GENERATE_MIPMAP
#define GL_GENERATE_MIPMAP 0x8191
#endif

namespace {

using Clock = std::chrono::steady_clock;

const char* const kWithoutFades = "start-up without the two fades";
const char* const kFadeIn = "loading.jpg and the fade-in (100 x 10 ms)";
const char* const kFadeOut = "fade-out (100 x 10 ms)";
const char* const kPeak = "peak memory during start-up";
const char* const kMipmapRows = "upload with mipmaps, TEX_MIPMAP rows";

// Where SDL's disk driver writes what the music device is handed, in a run without the
// system's sound; empty with --system-audio, where the first sound is not seen.
std::string deviceCapture;

// Whether the device has been handed sound since the last look (the paused device
// writes silence): reads on from where the last look stopped.
bool HeardSound(std::ifstream& capture) {
    char chunk[8192];
    while (capture.read(chunk, sizeof chunk), capture.gcount() > 0)
        if (std::any_of(chunk, chunk + capture.gcount(), [](char c) { return c != 0; }))
            return true;
    capture.clear(); // at the end of what is written so far
    return false;
}

double Ms(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// CPU time of the whole process (every thread), in milliseconds.
double ProcessCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-3;
}

long StatusKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::atol(line.c_str() + std::strlen(field));
    return -1;
}

struct Row {
    const char* what;
    double ms;
};

void Print(const char* title, const std::vector<Row>& rows) {
    std::printf("\n%s\n", title);
    for (const Row& row : rows)
        std::printf("  %-44s %9.1f ms\n", row.what, row.ms);
}

// The second pass: the catalogue's pieces one by one on a manager that logs nothing, as the
// loader does them (decoding straight into bottom-up R, G, B rows, the mipmap levels
// made beside it), with gluBuild2DMipmaps and the driver's mipmaps for comparison.
void SplitTextureWork(int& pixels) {
    Log quiet;
    quiet.enabled = false;
    TextureManager texManager;
    texManager.log = &quiet;
    double decode = 0, levels = 0, upload = 0, uploadMipmaps = 0, gluMipmaps = 0, driverMipmaps = 0;
    pixels = 0;
    glFinish(); // the loading screen's frames are still queued in the driver
    for (const CatalogueRow& row : kTextureCatalogue) {
        JpegPicture picture;
        const Clock::time_point t0 = Clock::now();
        if (!DecodeJpegFile(NativePath(row.path).c_str(), picture, texManager.MaxTextureSide(),
                            JpegLayout::BottomUpRgb)) {
            std::printf("  cannot decode %s\n", row.path);
            continue;
        }
        const int width = static_cast<int>(picture.width), height = static_cast<int>(picture.height);
        const Clock::time_point t1 = Clock::now();
        MipmapChain chain;
        if (row.mode == TEX_MIPMAP)
            chain.Build(picture.pixels.data(), width, height, 3);
        const Clock::time_point t2 = Clock::now();
        texManager.CreateTexture(row.slot, row.mode, row.clamp, width, height, 3, GL_RGB,
                                 picture.pixels.data(), &chain);
        glFinish();
        const Clock::time_point t3 = Clock::now();
        decode += Ms(t0, t1);
        levels += Ms(t1, t2);
        (row.mode == TEX_MIPMAP ? uploadMipmaps : upload) += Ms(t2, t3);
        pixels += width * height;

        if (row.mode == TEX_MIPMAP) {
            // For comparison: the same picture with gluBuild2DMipmaps, and with mipmaps
            // generated by the driver.
            GLuint names[2] = {0, 0};
            glGenTextures(2, names);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            const Clock::time_point g0 = Clock::now();
            glBindTexture(GL_TEXTURE_2D, names[0]);
            gluBuild2DMipmaps(GL_TEXTURE_2D, 3, width, height, GL_RGB, GL_UNSIGNED_BYTE,
                              picture.pixels.data());
            glFinish();
            const Clock::time_point g1 = Clock::now();
            glBindTexture(GL_TEXTURE_2D, names[1]);
            glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE,
                         picture.pixels.data());
            glFinish();
            gluMipmaps += Ms(g0, g1);
            driverMipmaps += Ms(g1, Clock::now());
            glDeleteTextures(2, names);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        }
    }
    Print("Textures, piece by piece (33 loads, no logging)",
          {{"picture decoding (libjpeg-turbo)", decode},
           {"mipmap levels (box filter, decoding thread)", levels},
           {"upload, TEX_LINEAR rows", upload},
           {kMipmapRows, uploadMipmaps},
           {"  same pictures, gluBuild2DMipmaps", gluMipmaps},
           {"  same pictures, driver-generated mipmaps", driverMipmaps}});
    glDeleteTextures(kTextureSlots, texManager.textures);
}

// One loading step drawn and finished: what each of the 37 steps costs the renderer.
double LoadingStepMs() {
    glFinish();
    std::vector<double> times;
    const float progress = objects.texManager->progressX;
    for (int i = 0; i < 9; ++i) {
        const Clock::time_point t0 = Clock::now();
        objects.texManager->DrawLoadingStep();
        glFinish();
        times.push_back(Ms(t0, Clock::now()));
    }
    objects.texManager->progressX = progress;
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The lists are built on the real start-up's texture slots (the demo's manager).
void SplitListsAndMusic() {
    const Clock::time_point t0 = Clock::now();
    const int berge = BuildBerge3d();
    glFinish();
    const Clock::time_point t1 = Clock::now();
    const int cave = BuildCave3d();
    glFinish();
    const Clock::time_point t2 = Clock::now();
    const int space = BuildSpace3d();
    glFinish();
    const Clock::time_point t3 = Clock::now();
    glDeleteLists(berge, 1);
    glDeleteLists(cave, 1);
    glDeleteLists(space, 1);

    const Clock::time_point m0 = Clock::now();
    OpenMusic();
    const Clock::time_point m1 = Clock::now();
    double firstBuffer = -1;
    if (musicStream && !deviceCapture.empty()) {
        std::ifstream capture(deviceCapture, std::ios::binary);
        HeardSound(capture); // the paused device's silence so far
        PlayMusic();
        bool heard = false;
        while (!(heard = HeardSound(capture)) && Ms(m1, Clock::now()) < 1000)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        if (heard)
            firstBuffer = Ms(m1, Clock::now());
    } else {
        PlayMusic();
    }
    const Clock::time_point m2 = Clock::now();
    CloseMusic();
    const Clock::time_point m3 = Clock::now();
    Print("Display lists and music",
          {{"BuildBerge3d", Ms(t0, t1)},
           {"BuildCave3d", Ms(t1, t2)},
           {"BuildSpace3d", Ms(t2, t3)},
           {musicStream || firstBuffer >= 0 ? "OpenMusic" : "OpenMusic (no file or device: silent)",
            Ms(m0, m1)},
           {deviceCapture.empty() ? "PlayMusic (its first buffer not seen)"
                                  : "PlayMusic to the device's first buffer",
            firstBuffer},
           {"CloseMusic", Ms(m2, m3)}});
}

// One start-up, measured and printed.
int MeasureOnce(int width, int height) {
    const long rssBefore = StatusKilobytes("VmRSS:");
    OffscreenDemo demo;
    if (!demo.Open(width, height, 1)) {
        std::fprintf(stderr, "vemtra_bench_startup: no offscreen context (%s)\n", demo.error());
        return 1;
    }
    std::map<int, Clock::time_point> swaps;
    demo.onStartupSwap = [&](int swap) { swaps[swap] = Clock::now(); };
    const double cpuStart = ProcessCpuMs();
    const Clock::time_point start = Clock::now();
    const int started = demo.Start();
    const Clock::time_point end = Clock::now();
    const double cpu = ProcessCpuMs() - cpuStart;
    const long peak = StatusKilobytes("VmHWM:");
    if (!started || swaps.size() < 238) {
        std::fprintf(stderr, "vemtra_bench_startup: start-up failed after %zu pictures\n", swaps.size());
        return 1;
    }
    std::printf("Start-up at %dx%d, Mesa offscreen: %.1f ms in all\n", width, height, Ms(start, end));
    Print("Initialize, split at the loading screen's pictures",
          {{"state and the black first picture", Ms(start, swaps[1])},
           {kFadeIn, Ms(swaps[1], swaps[101])},
           {"shot folder and catalogue (33 pictures)", Ms(swaps[101], swaps[134])},
           {"camera, font, three mesh lists", Ms(swaps[134], swaps[137])},
           {"effects, objects, scene 1, OpenMusic", Ms(swaps[137], swaps[138])},
           {kFadeOut, Ms(swaps[138], swaps[238])},
           {"music start and clock", Ms(swaps[238], end)},
           {"CPU time of start-up, all threads", cpu}});
    std::printf("\nMemory: %ld KB resident before start-up, peak %ld KB during it\n", rssBefore, peak);

    std::printf("\nOne loading step drawn and finished alone\n");
    std::printf("  %-44s %9.1f ms\n", "loading step, rendering", LoadingStepMs());
    int pixels = 0;
    SplitTextureWork(pixels);
    std::printf("  (%d pixels in all, %.1f MB of R, G, B)\n", pixels, pixels * 3 / 1048576.0);
    SplitListsAndMusic();
    demo.Stop();
    return 0;
}

// The figures of a run of this build or an older one: the figure lines, the whole and
// the peak memory from their own lines, and the start-up without the two fades.
Figures ReadRun(const std::string& output) {
    Figures figures = ReadFigures(output);
    for (Figure& figure : figures)
        if (figure.label == "upload with gluBuild2DMipmaps, TEX_MIPMAP rows")
            figure.label = kMipmapRows; // what an older build called its mipmap uploads
    double all = 0.0, fadeIn = 0.0, fadeOut = 0.0;
    const size_t whole = output.find("Mesa offscreen: ");
    if (whole != std::string::npos &&
        std::sscanf(output.c_str() + whole, "Mesa offscreen: %lf ms", &all) == 1) {
        figures.insert(figures.begin(), {"start-up in all", all, "ms"});
        if (FindFigure(figures, kFadeIn, fadeIn) && FindFigure(figures, kFadeOut, fadeOut))
            figures.insert(figures.begin(), {kWithoutFades, all - fadeIn - fadeOut, "ms"});
    }
    long before = 0, peak = 0;
    const size_t memory = output.find("Memory: ");
    if (memory != std::string::npos &&
        std::sscanf(output.c_str() + memory, "Memory: %ld KB resident before start-up, peak %ld KB", &before,
                    &peak) == 2)
        figures.push_back({kPeak, static_cast<double>(peak), "KB"});
    return figures;
}

} // namespace

int main(int argc, char** argv) {
    BenchmarkRounds rounds;
    if (!ParseBenchmarkRounds(argc, argv, rounds))
        return 2;
    int width = 1024, height = 768;
    bool systemAudio = false;
    for (size_t i = 0; i < rounds.arguments.size(); ++i) {
        if (rounds.arguments[i] == "--size" && i + 1 < rounds.arguments.size())
            std::sscanf(rounds.arguments[++i].c_str(), "%dx%d", &width, &height);
        else if (rounds.arguments[i] == "--system-audio")
            systemAudio = true;
    }
    if (!rounds.once) {
        rounds.tool = "tools/vemtra_bench_startup";
        rounds.inRunFolder = true;
        rounds.read = ReadRun;
        return RunBenchmarkRounds(rounds);
    }
    if (!systemAudio) {
        // The disk device pulls buffers in real time, as a sound card does, into a file.
        deviceCapture = (std::filesystem::temp_directory_path() /
                         ("vemtra_bench_audio_" + std::to_string(getpid()) + ".raw"))
                            .string();
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", deviceCapture.c_str(), 1);
    }
    const int result = MeasureOnce(width, height);
    if (!deviceCapture.empty())
        std::remove(deviceCapture.c_str());
    return result;
}
