// vemtra_reference_frames: writes the reference file of the frame picture test.
//
//   vemtra_reference_frames --out tests/frames/reference.txt [--keep t1,t2,...]
//
// Run it in the run folder of a build of the code the pictures must match (the code
// before a change in how frames are drawn). Every moment gets the hash of its pixels;
// the moments named by --keep (demo ms), whose pictures a change is allowed to alter a
// little, also get a PNG file beside the reference file, which the test compares by PSNR.
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "tools/capture/ReferenceFrames.h"
#include "tools/common/PngFile.h"

int main(int argc, char** argv) {
    std::string out;
    std::set<double> keep;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (arg == "--keep" && i + 1 < argc) {
            std::stringstream list(argv[++i]);
            for (std::string item; std::getline(list, item, ',');)
                keep.insert(std::atof(item.c_str()));
        } else {
            out.clear();
            break;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: vemtra_reference_frames --out file [--keep t1,t2,...]\n");
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::absolute(out).parent_path();
    ReferenceFile file;
    bool written = true;
    const std::string failure = DrawReferenceMoments([&](double t, const std::vector<unsigned char>& rgb) {
        if (file.renderer.empty())
            file.renderer = CurrentRenderer();
        ReferenceEntry entry{t, PixelHash(rgb), ""};
        if (keep.count(t)) {
            entry.png = "frame_" + std::to_string(static_cast<long>(t)) + ".png";
            written =
                WritePng((folder / entry.png).string(), kReferenceWidth, kReferenceHeight, rgb) && written;
        }
        file.entries.push_back(entry);
    });
    if (!failure.empty()) {
        std::fprintf(stderr, "vemtra_reference_frames: %s\n", failure.c_str());
        return 1;
    }
    if (!written || !WriteReferenceFile(out, file)) {
        std::fprintf(stderr, "vemtra_reference_frames: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("%zu moments written to %s\n", file.entries.size(), out.c_str());
    return 0;
}
