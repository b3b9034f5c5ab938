// The demo's picture generator: composes the loading screen and the 31 pictures of the
// texture catalogue from fixed seeds and writes them as baseline JPEG files into the run
// folder's data/textures, plus a labelled contact sheet (PNG) for review. Run by the
// build (target vemtra_pictures); the same program always writes the same bytes.
//
// Usage: vemtra_picture_generator <textures dir> <review dir> <DejaVu font dir> [--each]
// With --each, every picture is also written to the review folder as a PNG of its own.
// A review folder of "-" writes no review files (the default build).
#include "ContactSheet.h"
#include "Pictures.h"
#include "TextRenderer.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "resources/TextureCatalogue.h"

namespace {

// Whether the set holds exactly the pictures the demo loads, each once; says which is not.
bool PaintsTheCatalogue(const PictureSet& set) {
    std::set<std::string> wanted = {PictureFileName(kLoadingScreenPath)};
    for (const CatalogueRow& row : kTextureCatalogue)
        wanted.insert(PictureFileName(row.path));
    bool ok = true;
    std::set<std::string> painted;
    for (const Picture& picture : set) {
        if (!wanted.count(picture.name) || !painted.insert(picture.name).second) {
            std::fprintf(stderr, "pictures: %s is not a picture the demo loads, or painted twice\n",
                         picture.name.c_str());
            ok = false;
        }
    }
    for (const std::string& name : wanted) {
        if (!painted.count(name)) {
            std::fprintf(stderr, "pictures: the demo loads %s, which no family paints\n", name.c_str());
            ok = false;
        }
    }
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    bool each = argc == 5 && std::string(argv[4]) == "--each";
    if (argc != 4 && !each) {
        std::fprintf(stderr, "usage: %s <textures dir> <review dir> <font dir> [--each]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path texturesDir = argv[1], reviewDir = argv[2];
    auto start = std::chrono::steady_clock::now();

    TextRenderer text(argv[3]);
    if (!text.Ready()) {
        std::fprintf(stderr, "pictures: %s\n", text.Error().c_str());
        return 1;
    }

    // The families in the order of the contact sheet; each one's time goes to the build log.
    PictureSet set;
    const struct {
        const char* name;
        std::function<void()> add;
    } families[] = {
        {"loading", [&] { AddLoadingScreen(set, text); }},
        {"font", [&] { AddFontSheet(set, text); }},
        {"sky", [&] { AddSkyFaces(set); }},
        {"water+land", [&] { AddWaterAndLandscape(set); }},
        {"sphere maps", [&] { AddSphereMaps(set); }},
        {"overlays", [&] { AddScreenOverlays(set); }},
        {"credits", [&] { AddCredits(set, text); }},
        {"greets", [&] { AddGreetings(set, text); }},
        {"titles", [&] { AddTitleCards(set, text); }},
        {"cave", [&] { AddCaveMaterials(set); }},
        {"nebula", [&] { AddNebulaFaces(set); }},
        {"hull", [&] { AddHullPlating(set); }},
    };
    std::string timings;
    for (const auto& family : families) {
        auto before = std::chrono::steady_clock::now();
        family.add();
        auto after = std::chrono::steady_clock::now();
        timings +=
            std::string(timings.empty() ? "" : ", ") + family.name + " " +
            std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(after - before).count());
    }
    auto composed = std::chrono::steady_clock::now();
    if (!PaintsTheCatalogue(set))
        return 1;

    std::error_code ignored;
    std::filesystem::create_directories(texturesDir, ignored);
    const bool review = reviewDir != "-";
    if (review)
        std::filesystem::create_directories(reviewDir, ignored);
    for (const Picture& picture : set) {
        std::filesystem::path path = texturesDir / picture.name;
        if (!WriteJpeg(path.string(), picture.image, picture.jpeg)) {
            std::fprintf(stderr, "pictures: cannot write %s\n", path.string().c_str());
            return 1;
        }
    }
    auto written = std::chrono::steady_clock::now();
    if (review && !WriteContactSheet(set, text, reviewDir)) {
        std::fprintf(stderr, "pictures: cannot write the contact sheet into %s\n",
                     reviewDir.string().c_str());
        return 1;
    }
    if (review && each && !WriteReviewPictures(set, reviewDir)) {
        std::fprintf(stderr, "pictures: cannot write the review pictures into %s\n",
                     reviewDir.string().c_str());
        return 1;
    }
    auto done = std::chrono::steady_clock::now();
    auto ms = [](auto a, auto b) {
        return long(std::chrono::duration_cast<std::chrono::milliseconds>(b - a).count());
    };
    std::printf("pictures: %zu files in %s (compose %ld ms, encode %ld ms, review %ld ms)\n", set.size(),
                texturesDir.string().c_str(), ms(start, composed), ms(composed, written), ms(written, done));
    std::printf("pictures: family times in ms: %s\n", timings.c_str());
    return 0;
}
