// Tests of the generated demo pictures in the run folder's data/textures: every file the
// demo loads is there and is a baseline three-channel JPEG with power-of-two sides;
// tiled pictures tile; the sky box faces join at every edge the box draws; the font's
// cells keep their margins; the screen overlays keep the areas that the demo relies on
// (black where a picture is added, white where a mask lets the scene through, dark where
// the loading bar runs); and the generator writes the same bytes every time.
#include "PictureFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "resources/TextureCatalogue.h"

namespace {

const std::string kTextures = VEMTRA_TEXTURES_DIR;

// Every file the demo loads, each once.
std::vector<std::string> AllFiles() {
    std::vector<std::string> files = {PictureFileName(kLoadingScreenPath)};
    for (const CatalogueRow& row : kTextureCatalogue)
        if (std::find(files.begin(), files.end(), PictureFileName(row.path)) == files.end())
            files.push_back(PictureFileName(row.path));
    return files;
}

// Decoded pictures, read once per test run.
const PictureFile& Load(const std::string& name) {
    static std::map<std::string, PictureFile> cache;
    auto found = cache.find(name);
    if (found != cache.end())
        return found->second;
    PictureFile& picture = cache[name];
    ReadPicture(kTextures + "/" + name, picture);
    return picture;
}

float Difference(const unsigned char* a, const unsigned char* b) {
    return float(std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2])) / 3.0f;
}

bool IsPowerOfTwoSide(int side) {
    return side == 256 || side == 512 || side == 1024;
}

TEST(PictureFiles, EveryFileIsABaselineRgbJpegWithPowerOfTwoSides) {
    for (const std::string& name : AllFiles()) {
        SCOPED_TRACE(name);
        PictureFile picture;
        ASSERT_TRUE(ReadPicture(kTextures + "/" + name, picture));
        EXPECT_TRUE(IsPowerOfTwoSide(picture.width)) << picture.width;
        EXPECT_TRUE(IsPowerOfTwoSide(picture.height)) << picture.height;
        EXPECT_EQ(picture.fileChannels, 3);
        EXPECT_FALSE(picture.progressive);
    }
}

TEST(PictureFiles, ReadingAMissingOrDamagedFileFails) {
    PictureFile picture;
    EXPECT_FALSE(ReadPicture(kTextures + "/no_such_picture.jpg", picture));
    std::filesystem::path damaged = std::filesystem::temp_directory_path() /
                                    ("vemtra_damaged_picture_" + std::to_string(getpid()) + ".jpg");
    {
        std::ifstream in(kTextures + "/water.jpg", std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream out(damaged, std::ios::binary);
        out.write(bytes.data(), std::streamsize(std::min<size_t>(bytes.size(), 200)));
    }
    EXPECT_FALSE(ReadPicture(damaged.string(), picture));
    std::filesystem::remove(damaged);
}

// Mean difference across the wrap (last column against first, or last row against first)
// and the largest mean difference across one interior line of texel pairs that straddles
// a JPEG block boundary, as the wrap does. A picture that tiles has no line at its wrap
// that stands out from the lines inside it.
struct WrapMeasure {
    float wrap = 0;
    float interior = 0;
};

WrapMeasure MeasureWrap(const PictureFile& p, bool horizontal) {
    const int along = horizontal ? p.width : p.height;
    const int across = horizontal ? p.height : p.width;
    auto pixel = [&](int a, int c) { return horizontal ? p.At(a, c) : p.At(c, a); };
    auto lineDifference = [&](int before, int after) {
        float sum = 0;
        for (int c = 0; c < across; ++c)
            sum += Difference(pixel(before, c), pixel(after, c));
        return sum / float(across);
    };
    WrapMeasure m;
    m.wrap = lineDifference(along - 1, 0);
    for (int a = 8; a < along; a += 8)
        m.interior = std::max(m.interior, lineDifference(a - 1, a));
    return m;
}

bool Tiles(const WrapMeasure& m) {
    return m.wrap <= m.interior * 1.1f + 0.5f;
}

TEST(PictureTiling, TiledPicturesJoinAcrossTheWrapLikeNeighbouringTexels) {
    const struct {
        const char* name;
        bool horizontal, vertical;
    } cases[] = {
        {"water.jpg", true, true},        {"berge.jpg", true, true},        {"cave_0.jpg", true, true},
        {"cave_1.jpg", true, true},       {"cave_2.jpg", true, true},       {"cave_3.jpg", true, true},
        {"discobasis_0.jpg", true, true}, {"discobasis_1.jpg", true, true}, {"discobasis_2.jpg", true, true},
        {"discobasis_3.jpg", true, true}, {"discobasis_4.jpg", true, true}, {"greets.jpg", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PictureFile& p = Load(c.name);
        ASSERT_GT(p.width, 0);
        for (bool horizontal : {true, false}) {
            if ((horizontal && !c.horizontal) || (!horizontal && !c.vertical))
                continue;
            WrapMeasure m = MeasureWrap(p, horizontal);
            EXPECT_TRUE(Tiles(m)) << (horizontal ? "left-right" : "top-bottom") << " wrap " << m.wrap
                                  << ", worst interior line " << m.interior;
        }
    }
}

TEST(PictureTiling, TheMeasureFindsASeam) {
    // A picture cut from a non-repeating one: its wrap must not pass for a tile.
    const PictureFile& sky = Load("tornskybk.jpg");
    ASSERT_GT(sky.width, 0);
    WrapMeasure m = MeasureWrap(sky, false);
    EXPECT_FALSE(Tiles(m)) << "wrap " << m.wrap << ", worst interior line " << m.interior;
}

// The sky box's faces as it draws them: four corners of each face with their texture
// coordinates, on the cube from -1 to 1. Index = slot offset within the set.
struct FaceCorner {
    float s, t;
    std::array<float, 3> point;
};
using FaceTable = std::array<std::array<FaceCorner, 4>, 6>;

const FaceTable kFaces = {{
    /* B+0 behind */ {{{1, 0, {-1, -1, 1}}, {1, 1, {-1, 1, 1}}, {0, 1, {1, 1, 1}}, {0, 0, {1, -1, 1}}}},
    /* B+1 ahead  */ {{{0, 0, {-1, -1, -1}}, {0, 1, {-1, 1, -1}}, {1, 1, {1, 1, -1}}, {1, 0, {1, -1, -1}}}},
    /* B+2 left   */ {{{1, 0, {-1, -1, -1}}, {0, 0, {-1, -1, 1}}, {0, 1, {-1, 1, 1}}, {1, 1, {-1, 1, -1}}}},
    /* B+3 right  */ {{{0, 0, {1, -1, -1}}, {1, 0, {1, -1, 1}}, {1, 1, {1, 1, 1}}, {0, 1, {1, 1, -1}}}},
    /* B+4 above  */ {{{1, 1, {-1, 1, -1}}, {1, 0, {-1, 1, 1}}, {0, 0, {1, 1, 1}}, {0, 1, {1, 1, -1}}}},
    /* B+5 below  */ {{{1, 0, {-1, -1, -1}}, {1, 1, {-1, -1, 1}}, {0, 1, {1, -1, 1}}, {0, 0, {1, -1, -1}}}},
}};

// Texture coordinates of a point on a face (affine in the point: the faces are squares).
void FaceCoordinates(int face, const std::array<float, 3>& p, float& s, float& t) {
    const auto& c = kFaces[size_t(face)];
    float a = 0, b = 0, la = 0, lb = 0;
    for (int k = 0; k < 3; ++k) {
        float e1 = c[1].point[k] - c[0].point[k], e3 = c[3].point[k] - c[0].point[k];
        a += (p[k] - c[0].point[k]) * e1;
        b += (p[k] - c[0].point[k]) * e3;
        la += e1 * e1;
        lb += e3 * e3;
    }
    a /= la;
    b /= lb;
    s = c[0].s + a * (c[1].s - c[0].s) + b * (c[3].s - c[0].s);
    t = c[0].t + a * (c[1].t - c[0].t) + b * (c[3].t - c[0].t);
}

const unsigned char* TexelAt(const PictureFile& p, float s, float t) {
    int x = std::clamp(int(s * float(p.width)), 0, p.width - 1);
    int y = std::clamp(int((1 - t) * float(p.height)), 0, p.height - 1);
    return p.At(x, y);
}

float MeanNeighbourDifference(const PictureFile& p) {
    double sum = 0;
    for (int y = 0; y + 1 < p.height; ++y)
        for (int x = 0; x + 1 < p.width; ++x)
            sum += Difference(p.At(x, y), p.At(x + 1, y)) + Difference(p.At(x, y), p.At(x, y + 1));
    return float(sum / (2.0 * (p.width - 1) * (p.height - 1)));
}

struct EdgeReport {
    int edges = 0;
    float worstEdge = 0;    // largest mean difference along one shared edge
    float worstAllowed = 0; // what the neighbouring-texel difference of its faces allows
    bool allWithinLimit = true;
};

// Compares the texels on both sides of every edge that two loaded faces share.
EdgeReport MeasureEdges(const std::array<const char*, 6>& files) {
    EdgeReport report;
    for (int a = 0; a < 6; ++a) {
        for (int b = a + 1; b < 6; ++b) {
            if (!files[size_t(a)] || !files[size_t(b)])
                continue;
            std::vector<std::array<float, 3>> shared;
            for (const FaceCorner& ca : kFaces[size_t(a)])
                for (const FaceCorner& cb : kFaces[size_t(b)])
                    if (ca.point == cb.point)
                        shared.push_back(ca.point);
            if (shared.size() != 2)
                continue;
            const PictureFile& pa = Load(files[size_t(a)]);
            const PictureFile& pb = Load(files[size_t(b)]);
            const int samples = std::max(pa.width, pb.width);
            float sum = 0;
            for (int k = 0; k < samples; ++k) {
                float f = (float(k) + 0.5f) / float(samples);
                std::array<float, 3> p;
                for (int i = 0; i < 3; ++i)
                    p[size_t(i)] = shared[0][size_t(i)] + (shared[1][size_t(i)] - shared[0][size_t(i)]) * f;
                float sa, ta, sb, tb;
                FaceCoordinates(a, p, sa, ta);
                FaceCoordinates(b, p, sb, tb);
                sum += Difference(TexelAt(pa, sa, ta), TexelAt(pb, sb, tb));
            }
            float edge = sum / float(samples);
            float allowed = 1.5f * std::max(MeanNeighbourDifference(pa), MeanNeighbourDifference(pb)) + 2.0f;
            ++report.edges;
            if (edge > report.worstEdge) {
                report.worstEdge = edge;
                report.worstAllowed = allowed;
            }
            if (edge > allowed)
                report.allWithinLimit = false;
        }
    }
    return report;
}

TEST(SkyBoxFaces, ScenesOneSkyJoinsAtItsFourSideEdges) {
    // Set 0: slots 40 to 43 are behind, ahead, left and right; above and below are empty.
    EdgeReport r =
        MeasureEdges({"tornskyft.jpg", "tornskybk.jpg", "tornskylf.jpg", "tornskyrt.jpg", nullptr, nullptr});
    EXPECT_EQ(r.edges, 4);
    EXPECT_TRUE(r.allWithinLimit) << "worst edge " << r.worstEdge << " allowed " << r.worstAllowed;
}

TEST(SkyBoxFaces, TheNebulaJoinsAtAllTwelveEdges) {
    // Set 1: nebular_ft serves behind (30), left (32) and below (35).
    EdgeReport r = MeasureEdges({"nebular_ft.jpg", "nebular_bk.jpg", "nebular_ft.jpg", "nebular_rt.jpg",
                                 "nebular_up.jpg", "nebular_ft.jpg"});
    EXPECT_EQ(r.edges, 12);
    EXPECT_TRUE(r.allWithinLimit) << "worst edge " << r.worstEdge << " allowed " << r.worstAllowed;
}

TEST(SkyBoxFaces, TheEdgeMeasureFindsFacesInTheWrongSlots) {
    // Left and right exchanged: the clouds no longer continue across the edges.
    EdgeReport r =
        MeasureEdges({"tornskyft.jpg", "tornskybk.jpg", "tornskyrt.jpg", "tornskylf.jpg", nullptr, nullptr});
    EXPECT_FALSE(r.allWithinLimit);
}

TEST(FontSheet, CellsHoldInkInsideBlackMargins) {
    const PictureFile& font = Load("font.jpg");
    ASSERT_EQ(font.width, font.height);
    const int cell = font.width / 16;
    constexpr int ring = 2; // texels along each cell border that must stay black
    auto cellMax = [&](int code, bool borderOnly) {
        int x0 = (code % 16) * cell, y0 = (code / 16) * cell;
        int best = 0;
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x) {
                bool border = x < ring || y < ring || x >= cell - ring || y >= cell - ring;
                if (borderOnly && !border)
                    continue;
                const unsigned char* p = font.At(x0 + x, y0 + y);
                best = std::max({best, int(p[0]), int(p[1]), int(p[2])});
            }
        return best;
    };
    // 'A' (65) is column 1 of row 4; digits, letters, the tilde and Latin-1 letters too.
    EXPECT_GE(cellMax(65, false), 200);
    for (int code : {48, 97, 90, 126, 0xC5, 0xE9, 0xFF})
        EXPECT_GE(cellMax(code, false), 200) << code;
    for (int code = 0; code < 256; ++code)
        EXPECT_LE(cellMax(code, true), 40) << "ink in the margin of cell " << code;
    for (int code : {0, 9, 31, 32, 127, 128, 159, 160})
        EXPECT_LE(cellMax(code, false), 40) << "cell " << code << " should be empty";
}

struct Region {
    const char* file;
    float x0, y0, x1, y1; // fractions of the picture
    int minAtLeast;       // every channel of every texel at least this
    int maxAtMost;        // ... and at most this
    int meanAtMost;       // mean of all channels at most this
};

void CheckRegion(const Region& r) {
    const PictureFile& p = Load(r.file);
    ASSERT_GT(p.width, 0) << r.file;
    int lo = 255, hi = 0;
    double sum = 0;
    int count = 0;
    for (int y = int(r.y0 * float(p.height)); y < int(r.y1 * float(p.height)); ++y)
        for (int x = int(r.x0 * float(p.width)); x < int(r.x1 * float(p.width)); ++x)
            for (int k = 0; k < 3; ++k) {
                int v = p.At(x, y)[k];
                lo = std::min(lo, v);
                hi = std::max(hi, v);
                sum += v;
                ++count;
            }
    EXPECT_GE(lo, r.minAtLeast) << r.file;
    EXPECT_LE(hi, r.maxAtMost) << r.file;
    EXPECT_LE(sum / count, double(r.meanAtMost)) << r.file;
}

TEST(ScreenPictures, KeepTheAreasTheDemoDrawsOver) {
    const Region regions[] = {
        // The loading bar runs at 85 % of the height from 27 % to 73 % of the width.
        {"loading.jpg", 0.27f, 0.835f, 0.73f, 0.865f, 0, 90, 30},
        // Title cards are added: black around the text adds nothing.
        {"intro1.jpg", 0.0f, 0.0f, 1.0f, 0.12f, 0, 2, 1},
        {"intro2.jpg", 0.0f, 0.0f, 1.0f, 0.30f, 0, 2, 1},
        {"intro3.jpg", 0.0f, 0.80f, 1.0f, 1.0f, 0, 2, 1},
        // The frame mask lets the whole picture through inside the frame; the frame's
        // colours are black there, so nothing is added.
        {"rahmen_maske.jpg", 0.06f, 0.08f, 0.94f, 0.92f, 252, 255, 255},
        {"rahmen_maske.jpg", 0.0f, 0.0f, 1.0f, 0.04f, 0, 3, 1},
        {"rahmen.jpg", 0.06f, 0.08f, 0.94f, 0.92f, 0, 2, 1},
        // The credits band keeps the scene visible at its edges.
        {"credits_maske.jpg", 0.0f, 0.0f, 0.03f, 1.0f, 252, 255, 255},
        {"credits_maske.jpg", 0.97f, 0.0f, 1.0f, 1.0f, 252, 255, 255},
        {"credits.jpg", 0.0f, 0.0f, 0.03f, 1.0f, 0, 2, 1},
        // The greetings column's sides are black, so repeating them adds no line.
        {"greets.jpg", 0.0f, 0.0f, 0.03f, 1.0f, 0, 3, 1},
        {"greets.jpg", 0.97f, 0.0f, 1.0f, 1.0f, 0, 3, 1},
        // The filter darkens the middle of the screen by at most 10 %.
        {"filter2.jpg", 0.45f, 0.45f, 0.55f, 0.55f, 229, 255, 255},
    };
    for (const Region& r : regions)
        CheckRegion(r);
}

TEST(ScreenPictures, FilterDarkensTowardTheCorners) {
    const PictureFile& filter = Load("filter2.jpg");
    ASSERT_GT(filter.width, 0);
    const unsigned char* centre = filter.At(filter.width / 2, filter.height / 2);
    const unsigned char* corner = filter.At(2, 2);
    EXPECT_LT(int(corner[0]) + 40, int(centre[0]));
}

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(PictureGenerator, WritesTheSameBytesEveryTime) {
    std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("vemtra_pictures_again_" + std::to_string(getpid()));
    std::filesystem::remove_all(out);
    std::string command = std::string("\"") + VEMTRA_PICTURE_GENERATOR + "\" \"" +
                          (out / "textures").string() + "\" \"" + (out / "review").string() + "\" \"" +
                          VEMTRA_DEJAVU_DIR + "\" > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (const std::string& name : AllFiles()) {
        std::string first = ReadBytes(std::filesystem::path(kTextures) / name);
        std::string again = ReadBytes(out / "textures" / name);
        EXPECT_FALSE(first.empty()) << name;
        EXPECT_TRUE(first == again) << name << " differs between two runs";
    }
    std::filesystem::remove_all(out);
}

} // namespace
