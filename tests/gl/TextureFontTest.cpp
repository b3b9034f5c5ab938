// The texture font's 256 lists (cells of the font picture, the advance between
// characters) and the deletion of both font kinds.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <string>
#include <vector>

#include "resources/Font3d.h"
#include "scenes/ObjectWiring.h"
#include "resources/TextureFont.h"
#include "tests/gl/TextureManagerFixtures.h"

namespace {

class TextureFontTest : public TextureManagerTest {
  protected:
    void SetUp() override {
        TextureManagerTest::SetUp();
        // A font picture of one texel per cell: cell (column c, row r from the top)
        // has the colour (16 c, 16 r, 200). Rows go to OpenGL bottom row first.
        std::vector<unsigned char> texels;
        for (int rowFromBottom = 0; rowFromBottom < 16; ++rowFromBottom)
            for (int column = 0; column < 16; ++column)
                texels.insert(texels.end(), {static_cast<unsigned char>(column * 16),
                                             static_cast<unsigned char>((15 - rowFromBottom) * 16), 200});
        texManager.CreateTexture(kFontSlot, TEX_NEAREST, 0, 16, 16, GL_RGB, GL_RGB, texels.data());
        HandWiring(font, ObjectWiring{&log, &texManager, kWidth, kHeight});
        font.window = &window; // the context is current
    }

    // Pixel units with the origin at the lower-left corner, the font picture bound.
    void PreparePixelView() {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, kWidth, 0, kHeight, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glEnable(GL_TEXTURE_2D);
        glColor3f(1, 1, 1);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glBindTexture(GL_TEXTURE_2D, texManager.textures[kFontSlot]);
    }

    TextureFont font;
};

} // namespace

TEST_F(TextureFontTest, EachCharacterDrawsItsCellAndAdvancesTenUnits) {
    font.Create();
    EXPECT_TRUE(font.created);
    EXPECT_EQ("TFNT: Creating Texture Font", Lines().back());
    for (int n = 0; n < 256; ++n)
        ASSERT_TRUE(glIsList(font.listBase + n)) << n;

    struct Case {
        int code, column, row;
    } cases[] = {{0, 0, 0}, {255, 15, 15}, {65, 1, 4}, {'z', 10, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        PreparePixelView();
        glCallList(font.listBase + c.code);
        for (int x : {1, 8, 14}) {
            const Rgb p = Pixel(x, 8);
            EXPECT_EQ(c.column * 16, p.r);
            EXPECT_EQ(c.row * 16, p.g);
            EXPECT_EQ(200, p.b);
        }
        EXPECT_EQ(0, Pixel(17, 8).b) << "the square is 16 units wide";
        EXPECT_EQ(0, Pixel(8, 17).b) << "and 16 units high";
    }

    // "AB": the second square starts 10 units after the first and covers its overlap.
    PreparePixelView();
    glCallList(font.listBase + 'A');
    glCallList(font.listBase + 'B');
    EXPECT_EQ(16, Pixel(8, 8).r) << "A";
    EXPECT_EQ(32, Pixel(12, 8).r) << "B from x = 10";
    EXPECT_EQ(32, Pixel(25, 8).r);
    EXPECT_EQ(0, Pixel(27, 8).b);
    EXPECT_EQ("", GLErrors());
}

TEST_F(TextureFontTest, DeleteReleasesOnlyCreatedLists) {
    const size_t before = Lines().size();
    font.Delete();
    EXPECT_EQ(before, Lines().size()) << "a font never created writes no line";

    font.Create();
    const unsigned base = font.listBase;
    font.Delete();
    EXPECT_EQ("TFNT: Deleting Texture Font", Lines().back());
    EXPECT_FALSE(glIsList(base));
    EXPECT_FALSE(glIsList(base + 255));
}

TEST_F(TextureFontTest, Font3dDeletionLogsItsNameAndFreesItsLists) {
    Font3d font3d;
    font3d.name = "Arial Black";
    font3d.log = &log;
    font3d.listBase = glGenLists(256);
    glNewList(font3d.listBase + 7, GL_COMPILE);
    glEndList();
    font3d.Delete();
    EXPECT_EQ("3FNT: Deleting 3d Font -> 'Arial Black'", Lines().back());
    EXPECT_FALSE(glIsList(font3d.listBase + 7));
}
