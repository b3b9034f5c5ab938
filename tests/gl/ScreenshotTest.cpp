// Screenshots: the shot folder emptied at every start, the file layout byte for byte,
// a shot read back upright through the TGA loader, numbering and the 1000-shot limit.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/gl/TextureManagerFixtures.h"
#include "tests/support/LinesInOrder.h"

namespace {

bool Exists(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

std::string ShotPath(int n) {
    char name[64];
    std::snprintf(name, sizeof name, "data/shots/VemtraShot_%.3d.tga", n);
    return name;
}

class ScreenshotTest : public TextureManagerTest {
  protected:
    // A frame that shows which way is up: dark blue with a red block in the top-left.
    void DrawMarkedFrame() {
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0.0f, 0.0f, 0.25f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, kHeight - 100, 160, 100);
        glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
};

} // namespace

TEST_F(ScreenshotTest, EveryStartEmptiesTheShotFolder) {
    ::mkdir("data/shots", 0777);
    for (int n : {0, 5, 999})
        WriteFileBytes(ShotPath(n), {1, 2, 3});
    WriteFileBytes("data/shots/keep.txt", {1});
    manager.PrepareShotDirectory();
    for (int n : {0, 5, 999})
        EXPECT_FALSE(Exists(ShotPath(n))) << n;
    EXPECT_TRUE(Exists("data/shots/keep.txt")) << "only the shot names are deleted";
    EXPECT_TRUE(LinesInOrder(
        Lines(), {"TEXM: Created Screenshots Directory 'data\\shots'", "TEXM: Deleted old Screenshots"}));

    std::remove("data/shots/keep.txt");
    ::rmdir("data/shots");
    manager.PrepareShotDirectory();
    EXPECT_TRUE(Exists("data/shots")) << "a missing folder is made";
}

TEST_F(ScreenshotTest, AShotIsAnUncompressedTgaOfTheScreenThatLoadsBackUpright) {
    manager.PrepareShotDirectory();
    DrawMarkedFrame();
    ASSERT_EQ(1, manager.TakeScreenshot());
    EXPECT_EQ("TEXM: Taken Shot 'data\\shots\\VemtraShot_000.tga'", Lines().back());
    EXPECT_EQ(1, manager.shotCount);

    const std::vector<unsigned char> bytes = ReadFileBytes(ShotPath(0));
    ASSERT_EQ(921618u, bytes.size());
    const std::vector<unsigned char> header(bytes.begin(), bytes.begin() + 18);
    EXPECT_EQ(
        (std::vector<unsigned char>{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x02, 0xE0, 0x01, 0x18, 0x00}),
        header);
    // Bottom row first, B, G, R: the first pixel is the dark blue of the lower-left corner.
    EXPECT_EQ(64, bytes[18]);
    EXPECT_EQ(0, bytes[19]);
    EXPECT_EQ(0, bytes[20]);
    const size_t topLeft = 18 + static_cast<size_t>(kHeight - 1) * kWidth * 3;
    EXPECT_EQ(0, bytes[topLeft]);
    EXPECT_EQ(255, bytes[topLeft + 2]);

    std::vector<unsigned char> screen(static_cast<size_t>(kWidth) * kHeight * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, screen.data());
    ASSERT_EQ(1, manager.LoadTGA("data\\shots\\VemtraShot_000.tga", 9, TEX_NEAREST, 0));
    int width = 0, height = 0;
    EXPECT_EQ(screen, TextureRgb(manager.textures[9], width, height)) << "the picture on the screen, upright";
    EXPECT_EQ(kWidth, width);
    EXPECT_EQ(kHeight, height);
}

TEST_F(ScreenshotTest, NumberingStartsAtZeroAgainAfterARestart) {
    manager.PrepareShotDirectory();
    DrawMarkedFrame();
    manager.TakeScreenshot();
    manager.TakeScreenshot();
    EXPECT_TRUE(Exists(ShotPath(1)));

    TextureManager restarted;
    restarted.log = &log;
    restarted.window = &window;
    restarted.PrepareShotDirectory();
    EXPECT_FALSE(Exists(ShotPath(1)));
    ASSERT_EQ(1, restarted.TakeScreenshot());
    EXPECT_TRUE(Exists(ShotPath(0)));
    EXPECT_EQ("TEXM: Taken Shot 'data\\shots\\VemtraShot_000.tga'", Lines().back());
}

TEST_F(ScreenshotTest, TheThousandthShotIsTheLast) {
    manager.PrepareShotDirectory();
    manager.shotCount = 999;
    ASSERT_EQ(1, manager.TakeScreenshot());
    EXPECT_TRUE(Exists(ShotPath(999)));
    EXPECT_EQ("TEXM: Taken Shot 'data\\shots\\VemtraShot_999.tga'", Lines().back());
    for (int press = 0; press < 2; ++press) {
        EXPECT_EQ(1, manager.TakeScreenshot());
        EXPECT_EQ("TEXM: Couldn\xC2\xB4t take Shot, maximum shotcount reached", Lines().back());
    }
    EXPECT_FALSE(Exists("data/shots/VemtraShot_1000.tga"));
    EXPECT_EQ(1000, manager.shotCount);
}

TEST_F(ScreenshotTest, AShotThatCannotBeWrittenUsesUpNoNumber) {
    // No data/shots folder: the file cannot be created.
    const size_t before = Lines().size();
    EXPECT_EQ(0, manager.TakeScreenshot());
    EXPECT_EQ(0, manager.shotCount);
    EXPECT_EQ(before, Lines().size()) << "no log line";
}
