// The reference frames: the moments, the frame sequence that reaches them, the pixel
// hash, PSNR and the reference file.
#include "tools/capture/ReferenceFrames.h"

#include <GL/gl.h>

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <string>

#include "app/shell/OffscreenDemo.h"
#include "scenes/DemoTimeline.h"
#include "tools/common/FrameReadback.h"

namespace {

// Frames between moments come this far apart; each moment gets a short lead-in of frames
// at a normal frame rate first, so the fades and flashes move as they do in a real run.
constexpr double kCoarseStep = 500.0;
constexpr double kLeadInStep = 40.0;
constexpr int kLeadInFrames = 3;

} // namespace

const std::vector<double>& ReferenceMoments() {
    static const std::vector<double> moments = [] {
        std::vector<double> m = {
            // Scene 1: the fade from black, the shots with their titles, the jolt.
            120, 450, 2000, 4500, 7000, 9500, 12000, 14500, kMountainJolt + 30, kMountainJoltEnd - 20,
            // Scene 2: the white flash, the wire blobs, the second flash, the solids, the tremble.
            kScene2Start + 50, 17100, 19000, 21000, kMetaballsSolid + 50, 21700, 23000,
            kMetaballsTremble + 200,
            // Scene 3: the flash, the lattice, the TV snow, the greetings, the fade to black.
            kScene3Start + 100, kLatticeFlash + 50, 27000, kLatticeSnow + 100, kLatticeSnow + 400,
            kLatticeGreetings + 300, 31000, kLatticeDarkens + 200, kScene4Start - 100,
            // Scene 4: the flash, the surges, the jolt, the pull-back.
            kScene4Start + 50, 35000, kCaveSurge1 + 300, kCaveJolt + 20, kCaveSurge2 + 300,
            kCavePullBack + 100,
            // Scene 5: the flash, the flight, the push, the credits, the fade out.
            kScene5Start + 50, 55000, 62000, kSpaceCredits + 1500, kSpaceCredits + 6000, kSpaceFadeOut + 1500,
            kTimelineEnd - 300};
        std::sort(m.begin(), m.end());
        return m;
    }();
    return moments;
}

std::string
DrawReferenceMoments(const std::function<void(double, const std::vector<unsigned char>&)>& frame) {
    OffscreenDemo demo;
    if (!demo.Open(kReferenceWidth, kReferenceHeight, 1))
        return std::string("no offscreen context: ") + demo.error();
    if (!demo.Start())
        return "the demo's start-up failed";
    const std::vector<double>& moments = ReferenceMoments();
    std::set<double> times(moments.begin(), moments.end());
    for (double t = 0; t < moments.back(); t += kCoarseStep)
        times.insert(t);
    for (double m : moments)
        for (int k = 1; k <= kLeadInFrames; ++k)
            times.insert(m - k * kLeadInStep);
    size_t next = 0;
    for (double t : times) {
        if (t < 0)
            continue;
        if (!demo.Frame(t))
            break;
        if (next < moments.size() && t == moments[next]) {
            frame(t, ReadFrameTopDown(kReferenceWidth, kReferenceHeight));
            ++next;
        }
        demo.Swap();
    }
    const FrameCheck& check = demo.frameCheck();
    demo.Stop();
    if (next != moments.size())
        return "the demo ended before its last moment";
    if (check.faultyFrames() > 0)
        return "the frame check found " + std::to_string(check.faultyFrames()) +
               " faulty frames, the first at " +
               std::to_string(static_cast<long>(check.firstFault().demoTime)) + " ms (see VemtraLog.txt)";
    return "";
}

std::string CurrentRenderer() {
    const auto text = [](GLenum name) {
        const GLubyte* s = glGetString(name);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return text(GL_RENDERER) + " | " + text(GL_VERSION);
}

uint64_t PixelHash(const std::vector<unsigned char>& rgb) {
    uint64_t h = 14695981039346656037ull;
    for (unsigned char byte : rgb) {
        h ^= byte;
        h *= 1099511628211ull;
    }
    return h;
}

double Psnr(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    if (a.size() != b.size() || a.empty())
        return 0.0;
    double sum = 0.0;
    for (size_t i = 0; i < a.size(); ++i) {
        const double d = static_cast<double>(a[i]) - static_cast<double>(b[i]);
        sum += d * d;
    }
    if (sum == 0.0)
        return std::numeric_limits<double>::infinity();
    const double mse = sum / static_cast<double>(a.size());
    return 10.0 * std::log10(255.0 * 255.0 / mse);
}

bool ReadReferenceFile(const std::string& path, ReferenceFile& file) {
    std::ifstream in(path);
    std::string line;
    if (!std::getline(in, line) || line.rfind("renderer ", 0) != 0)
        return false;
    file.renderer = line.substr(9);
    file.entries.clear();
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        ReferenceEntry entry;
        std::string hash;
        if (!(fields >> entry.time >> hash) || hash.size() != 16)
            return false;
        entry.hash = std::stoull(hash, nullptr, 16);
        fields >> entry.png;
        file.entries.push_back(entry);
    }
    return !file.entries.empty();
}

bool WriteReferenceFile(const std::string& path, const ReferenceFile& file) {
    std::ofstream out(path);
    out << "renderer " << file.renderer << "\n";
    out << "# demo ms, FNV-1a 64 of the R, G, B rows, [PNG of a picture allowed to differ]\n";
    for (const ReferenceEntry& e : file.entries) {
        char hash[17];
        std::snprintf(hash, sizeof hash, "%016" PRIx64, e.hash);
        out << e.time << " " << hash;
        if (!e.png.empty())
            out << " " << e.png;
        out << "\n";
    }
    return static_cast<bool>(out);
}
