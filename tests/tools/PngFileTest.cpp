// The tools' PNG writer and reader: the first row handed in is the top of the picture,
// every byte comes back as written, a refused or failed write leaves no file behind, and
// what is no PNG is not read.
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <vector>

#include "tests/support/TestSupport.h"
#include "tools/common/PngFile.h"

namespace {

bool Exists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

TEST(PngFile, FirstRowIsTheTopAndEveryByteComesBack) {
    ScratchDirectory scratch;
    // Three columns, two rows, every channel of every pixel different: a turned-over or
    // mirrored picture, or swapped channels, cannot match.
    const std::vector<unsigned char> rgb = {255, 0,  0,  0,  255, 0,  0,  0,  255, // top: red, green, blue
                                            10,  20, 30, 40, 50,  60, 70, 80, 90}; // bottom
    ASSERT_TRUE(WritePng("picture.png", 3, 2, rgb));
    int width = 0, height = 0;
    std::vector<unsigned char> read;
    ASSERT_TRUE(ReadPng("picture.png", width, height, read));
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 2);
    EXPECT_EQ(read, rgb);
}

TEST(PngFile, ReadRefusesWhatIsNoPng) {
    ScratchDirectory scratch;
    WriteFileBytes("text.png", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'});
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    EXPECT_FALSE(ReadPng("missing.png", width, height, rgb));
    EXPECT_FALSE(ReadPng("text.png", width, height, rgb));
}

TEST(PngFile, RefusedWritesLeaveNoFile) {
    ScratchDirectory scratch;
    const std::vector<unsigned char> twoByTwo(2 * 2 * 3, 128);
    struct Case {
        const char* what;
        std::string path;
        int width, height;
        std::vector<unsigned char> rgb;
    };
    const Case cases[] = {
        {"no width", "a.png", 0, 2, {}},
        {"negative height", "b.png", 2, -2, twoByTwo},
        {"fewer bytes than the size", "c.png", 2, 2, std::vector<unsigned char>(11, 0)},
        {"more bytes than the size", "d.png", 2, 2, std::vector<unsigned char>(13, 0)},
        {"a folder that does not exist", "missing/e.png", 2, 2, twoByTwo},
        {"a path that is a folder", ".", 2, 2, twoByTwo},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(WritePng(c.path, c.width, c.height, c.rgb)) << c.what;
        if (c.path != ".") {
            EXPECT_FALSE(Exists(c.path)) << c.what;
        }
    }
}

} // namespace
