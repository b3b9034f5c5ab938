// The demo's pictures at forty moments of the five scenes, at 1024 x 768, against the
// reference file made from the code before a change in how its frames are drawn: every
// moment must match its reference hash to the byte, or, where the reference keeps a PNG
// (a picture a change may alter a little), come within kMinimumPsnr of it. The test
// names every moment that differs and by how much. With VEMTRA_FRAME_PICTURES naming a
// folder, the frames that differ from their hash are written there for a look.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>

#include "tests/support/TestSupport.h"
#include "tools/capture/ReferenceFrames.h"
#include "tools/common/PngFile.h"

namespace {

constexpr double kMinimumPsnr = 45.0;

const std::string kReferenceFolder = VEMTRA_SOURCE_DIR "/tests/frames/";
const std::string kReferenceFile = kReferenceFolder + "reference.txt";

// What one moment came to.
struct Outcome {
    bool identical = false;
    double psnr = 0; // against the kept PNG, when there is one
    std::string problem;
};

TEST(ReferenceFrameTest, EveryMomentMatchesItsReference) {
    ReferenceFile reference;
    ASSERT_TRUE(ReadReferenceFile(kReferenceFile, reference)) << "cannot read " << kReferenceFile;
    ASSERT_EQ(reference.entries.size(), ReferenceMoments().size())
        << "the reference file's moments are not the "
           "test's: regenerate it";
    std::map<double, ReferenceEntry> expected;
    for (const ReferenceEntry& e : reference.entries)
        expected[e.time] = e;
    const char* pictures = std::getenv("VEMTRA_FRAME_PICTURES");

    ScratchDirectory scratch;
    LinkGeneratedData();
    std::string renderer;
    std::map<double, Outcome> outcomes;
    const std::string failure = DrawReferenceMoments([&](double t, const std::vector<unsigned char>& rgb) {
        if (renderer.empty())
            renderer = CurrentRenderer();
        Outcome& o = outcomes[t];
        const auto found = expected.find(t);
        if (found == expected.end()) {
            o.problem = "no reference";
            return;
        }
        o.identical = PixelHash(rgb) == found->second.hash;
        if (!o.identical && pictures)
            WritePng(std::string(pictures) + "/frame_" + std::to_string(static_cast<long>(t)) + ".png",
                     kReferenceWidth, kReferenceHeight, rgb);
        if (o.identical || found->second.png.empty())
            return;
        int w = 0, h = 0;
        std::vector<unsigned char> kept;
        if (!ReadPng(kReferenceFolder + found->second.png, w, h, kept) || w != kReferenceWidth ||
            h != kReferenceHeight)
            o.problem = "cannot read " + found->second.png;
        else
            o.psnr = Psnr(rgb, kept);
    });
    ASSERT_EQ(failure, "");
    if (renderer != reference.renderer)
        GTEST_SKIP() << "the references were made on " << reference.renderer << ", this is " << renderer
                     << ": regenerate them with vemtra_reference_frames";

    std::ostringstream report;
    int bad = 0;
    for (const ReferenceEntry& e : reference.entries) {
        const auto found = outcomes.find(e.time);
        if (found == outcomes.end()) {
            report << "  " << e.time << " ms: not drawn\n";
            ++bad;
            continue;
        }
        const Outcome& o = found->second;
        if (o.identical)
            continue;
        if (!o.problem.empty()) {
            report << "  " << e.time << " ms: " << o.problem << "\n";
            ++bad;
        } else if (e.png.empty()) {
            report << "  " << e.time << " ms: differs from a picture that must stay byte-identical\n";
            ++bad;
        } else {
            const bool ok = o.psnr >= kMinimumPsnr;
            report << "  " << e.time << " ms: differs, PSNR " << o.psnr << " dB" << (ok ? "" : " (too low)")
                   << "\n";
            bad += ok ? 0 : 1;
        }
    }
    std::printf("moments that differ from their reference:\n%s",
                report.str().empty() ? "  none\n" : report.str().c_str());
    EXPECT_EQ(bad, 0) << report.str();
}

// The measures the comparison rests on: a hash that sees a single changed byte, and a
// PSNR that is infinite for equal pictures and falls as they move apart.
TEST(ReferenceFrameTest, HashAndPsnrSeeSmallChanges) {
    std::vector<unsigned char> a(300, 100);
    std::vector<unsigned char> b = a;
    EXPECT_EQ(PixelHash(a), PixelHash(b));
    EXPECT_TRUE(std::isinf(Psnr(a, b)));
    b[299] = 101;
    EXPECT_NE(PixelHash(a), PixelHash(b));
    const double near = Psnr(a, b);
    for (auto& v : b)
        v = 104;
    const double far = Psnr(a, b);
    EXPECT_GT(near, far);
    // Every byte off by 4: MSE 16, PSNR 10 log10(65025 / 16) = 36.09 dB.
    EXPECT_NEAR(far, 36.09, 0.01);
}

} // namespace
