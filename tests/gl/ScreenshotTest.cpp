// Screenshots: the shot folder emptied at every start, the file layout byte for byte,
// a shot read back upright through the TGA loader, numbering and the 1000-shot limit.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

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
    texManager.PrepareShotDirectory();
    for (int n : {0, 5, 999})
        EXPECT_FALSE(Exists(ShotPath(n))) << n;
    EXPECT_TRUE(Exists("data/shots/keep.txt")) << "only the shot names are deleted";
    EXPECT_TRUE(LinesInOrder(
        Lines(), {"TEXM: Created Screenshots Directory 'data\\shots'", "TEXM: Deleted old Screenshots"}));

    std::remove("data/shots/keep.txt");
    ::rmdir("data/shots");
    texManager.PrepareShotDirectory();
    EXPECT_TRUE(Exists("data/shots")) << "a missing folder is made";
}

TEST_F(ScreenshotTest, AShotIsAnUncompressedTgaOfTheScreenThatLoadsBackUpright) {
    texManager.PrepareShotDirectory();
    DrawMarkedFrame();
    ASSERT_EQ(1, texManager.TakeScreenshot());
    EXPECT_EQ("TEXM: Taken Shot 'data\\shots\\VemtraShot_000.tga'", Lines().back());
    EXPECT_EQ(1, texManager.shotCount);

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
    ASSERT_EQ(1, texManager.LoadTGA("data\\shots\\VemtraShot_000.tga", 9, TEX_NEAREST, 0));
    int width = 0, height = 0;
    EXPECT_EQ(screen, TextureRgb(texManager.textures[9], width, height))
        << "the picture on the screen, upright";
    EXPECT_EQ(kWidth, width);
    EXPECT_EQ(kHeight, height);
}

TEST_F(ScreenshotTest, NumberingStartsAtZeroAgainAfterARestart) {
    texManager.PrepareShotDirectory();
    DrawMarkedFrame();
    texManager.TakeScreenshot();
    texManager.TakeScreenshot();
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
    texManager.PrepareShotDirectory();
    texManager.shotCount = 999;
    ASSERT_EQ(1, texManager.TakeScreenshot());
    EXPECT_TRUE(Exists(ShotPath(999)));
    EXPECT_EQ("TEXM: Taken Shot 'data\\shots\\VemtraShot_999.tga'", Lines().back());
    for (int press = 0; press < 2; ++press) {
        EXPECT_EQ(1, texManager.TakeScreenshot());
        EXPECT_EQ("TEXM: Couldn\xC2\xB4t take Shot, maximum shotcount reached", Lines().back());
    }
    EXPECT_FALSE(Exists("data/shots/VemtraShot_1000.tga"));
    EXPECT_EQ(1000, texManager.shotCount);
}

// Every listed shot folder that will not take a shot: a missing one, a file in its
// place, a link to a folder outside the run folder. The shot is not taken, says so, and
// uses up no number; nothing outside the run folder is written.
TEST_F(ScreenshotTest, AShotThatCannotBeWrittenSaysSoAndUsesUpNoNumber) {
    ScratchFolder outside("vemtra-outside-shots");
    for (const char* kind : {"missing", "file", "link"}) {
        SCOPED_TRACE(kind);
        std::filesystem::remove_all("data/shots");
        const std::string k = kind;
        if (k == "file") {
            WriteFileBytes("data/shots", {1});
        } else if (k == "link") {
            ASSERT_EQ(::symlink(outside.path().c_str(), "data/shots"), 0);
        }
        EXPECT_EQ(0, texManager.TakeScreenshot());
        EXPECT_EQ(0, texManager.shotCount);
        EXPECT_EQ("TEXM: Couldn\xC2\xB4t take Shot 'data\\shots\\VemtraShot_000.tga'", Lines().back());
        EXPECT_TRUE(std::filesystem::is_empty(outside.path()));
    }
}

// A folder that is not one at the start: the start says it could not make it, and
// deletes nothing through a link (the names there are someone else's files).
TEST_F(ScreenshotTest, AShotFolderThatIsNoFolderIsReportedAndNothingInItDeleted) {
    ScratchFolder outside("vemtra-outside-shots");
    const std::string theirs = outside.path() + "/VemtraShot_000.tga";
    WriteFileBytes(theirs, {7});
    for (const char* kind : {"file", "link"}) {
        SCOPED_TRACE(kind);
        std::filesystem::remove_all("data/shots");
        if (std::string(kind) == "file") {
            WriteFileBytes("data/shots", {1});
        } else {
            ASSERT_EQ(::symlink(outside.path().c_str(), "data/shots"), 0);
        }
        texManager.PrepareShotDirectory();
        EXPECT_EQ("TEXM: Failed to Create Screenshots Directory 'data\\shots'", Lines().back());
        EXPECT_EQ(ReadFileBytes(theirs), std::vector<unsigned char>{7});
    }
    // In the real folder only plain files go: a link named like a shot is left alone.
    std::filesystem::remove_all("data/shots");
    ::mkdir("data/shots", 0777);
    ASSERT_EQ(::symlink(theirs.c_str(), ShotPath(3).c_str()), 0);
    WriteFileBytes("data/shots/VemtraShot_004.tga.Ab12Cd", {1}); // a shot a kill stopped midway
    texManager.PrepareShotDirectory();
    EXPECT_EQ(ReadFileBytes(theirs), std::vector<unsigned char>{7});
    EXPECT_FALSE(Exists("data/shots/VemtraShot_004.tga.Ab12Cd"));
    EXPECT_EQ("TEXM: Deleted old Screenshots", Lines().back());
}

// A full disk in the middle of a shot (the process may write no file beyond 600,000
// bytes of the 921,618): no file of the shot's name and no partial file remain, the
// number is not used up, and the next shot, with room again, gets it.
TEST_F(ScreenshotTest, AShotIsWrittenWholeOrNotAtAll) {
    texManager.PrepareShotDirectory();
    DrawMarkedFrame();
    int result = -1;
    WithFileSizeLimit(600000, [&] { result = texManager.TakeScreenshot(); });

    EXPECT_EQ(0, result);
    EXPECT_EQ(0, texManager.shotCount);
    EXPECT_EQ("TEXM: Couldn\xC2\xB4t take Shot 'data\\shots\\VemtraShot_000.tga'", Lines().back());
    EXPECT_TRUE(std::filesystem::is_empty("data/shots")) << "no partial file";

    ASSERT_EQ(1, texManager.TakeScreenshot());
    EXPECT_EQ("TEXM: Taken Shot 'data\\shots\\VemtraShot_000.tga'", Lines().back());
    EXPECT_EQ(921618u, ReadFileBytes(ShotPath(0)).size());
}

// A window without pixels (one squeezed to nothing): no shot and no file of any kind,
// and the number is left for the next shot that has a picture.
TEST_F(ScreenshotTest, AnEmptyPictureAreaWritesNoFileAndUsesUpNoNumber) {
    texManager.PrepareShotDirectory();
    DrawMarkedFrame();
    const size_t linesBefore = Lines().size();
    struct Size {
        int width, height;
    };
    for (const Size size : {Size{0, kHeight}, Size{kWidth, 0}, Size{0, 0}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        window.width = size.width;
        window.height = size.height;
        EXPECT_EQ(0, texManager.TakeScreenshot());
        EXPECT_TRUE(std::filesystem::is_empty("data/shots"));
        EXPECT_EQ(0, texManager.shotCount);
    }
    EXPECT_EQ(linesBefore, Lines().size());

    window.width = kWidth;
    window.height = kHeight;
    ASSERT_EQ(1, texManager.TakeScreenshot());
    EXPECT_EQ("TEXM: Taken Shot 'data\\shots\\VemtraShot_000.tga'", Lines().back());
}
