// Texture storage made ahead of the catalogue: the header reader that sizes it, the
// textures it makes (size, levels, the state it leaves), and the loader taking them,
// also when a picture turns out other than its header said.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <string>
#include <vector>

#include "platform/JpegDecoder.h"
#include "resources/TextureReservations.h"
#include "tests/gl/TextureManagerFixtures.h"
#include "tools/common/JpegMemoryWriter.h" // WithJpegSize

namespace {

// Writes small JPEGs encoded in memory to data/textures, then checks the sizes read back from them
// and the GL textures reserved for catalogue rows. A reservation runs in a fixed order: Plan takes
// the rows and the longest side allowed, ReserveNext makes one texture per call until it returns
// false, and Take hands a texture over by row. Release deletes what nobody took, so the tests
// delete the taken names themselves.
struct LevelSize {
    int width, height;
};

// Leaves the texture bound, so call it only after the binding has been checked. A level that was
// never given an image reports 0 x 0, which is how a texture without mipmaps is recognised.
LevelSize TextureLevelSize(GLuint name, int level) {
    LevelSize size{0, 0};
    glBindTexture(GL_TEXTURE_2D, name);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &size.width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &size.height);
    return size;
}

} // namespace

// The size comes from the header alone, refused where the decoder refuses the header;
// damaged data after it is not the header reader's business.
TEST_F(TextureManagerTest, JpegSizesAreReadFromTheHeaderWithTheDecodersChecks) {
    // The limit comes from the running GL, so the longest and the one-too-long pictures are built
    // from it rather than from a fixed number.
    const unsigned side = texManager.MaxTextureSide();
    // A valid 16 x 16 file; one case below rewrites its header to claim 4000 x 4000 while the data
    // stays this small.
    const std::vector<unsigned char> small = EncodeJpeg(Solid(16, 16, 50, 50, 50), JpegKind::Colour);
    std::vector<unsigned char> busy = EncodeJpeg(Quadrants(64, 32), JpegKind::Colour);
    // A refused file expects 0 x 0, so the reader has to clear both outputs as well as return
    // false.
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        bool sized;
        unsigned width, height;
    } cases[] = {
        {"colour", EncodeJpeg(Quadrants(64, 32), JpegKind::Colour), true, 64, 32},
        {"progressive", EncodeJpeg(Quadrants(32, 96), JpegKind::Progressive), true, 32, 96},
        {"grey at the longest side", EncodeJpeg(Solid(static_cast<int>(side), 8, 9, 9, 9), JpegKind::Grey),
         true, side, 8},
        {"data cut short after the header", WithDataCutShort(busy, 16), true, 64, 32},
        {"one pixel longer than a texture",
         EncodeJpeg(Solid(static_cast<int>(side) + 1, 8, 9, 9, 9), JpegKind::Grey), false, 0, 0},
        {"4000 x 4000 on 600 bytes", WithJpegSize(small, 4000, 4000), false, 0, 0},
        {"arithmetic coding", EncodeJpeg(Quadrants(32, 32), JpegKind::Arithmetic), false, 0, 0},
        {"not a JPEG", {'G', 'I', 'F', '8', '9', 'a', 0, 0}, false, 0, 0},
        {"empty", {}, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileBytes("data/textures/pic.jpg", c.bytes);
        // No case expects 7, so an output the reader leaves untouched fails the comparison.
        unsigned width = 7, height = 7;
        EXPECT_EQ(c.sized, ReadJpegSize("data/textures/pic.jpg", side, width, height));
        EXPECT_EQ(c.width, width);
        EXPECT_EQ(c.height, height);
    }
    unsigned width = 7, height = 7;
    // A file that cannot be opened follows the same rule as a refused header: false, and the width
    // cleared.
    EXPECT_FALSE(ReadJpegSize("data/textures/none.jpg", side, width, height));
    EXPECT_EQ(0u, width);
}

// One texture a row that can have one, in the header's size with the creation step's
// levels; the binding, texturing and matrix mode stay as they were.
TEST_F(TextureManagerTest, ReservationsMakeEachRowsTextureWithItsLevels) {
    WriteFileBytes("data/textures/mip.jpg", EncodeJpeg(Quadrants(64, 32), JpegKind::Colour));
    WriteFileBytes("data/textures/flat.jpg", EncodeJpeg(Solid(48, 16, 1, 2, 3), JpegKind::Colour));
    WriteFileBytes("data/textures/odd.jpg", EncodeJpeg(Solid(48, 16, 1, 2, 3), JpegKind::Colour));
    WriteFileBytes("data/textures/bad.jpg", {'n', 'o'});
    // Take goes by position in this array, 0 to 6, not by the row's first number. The paths use
    // backslashes although the files were written with forward slashes, so the lookup has to cope
    // with both.
    const CatalogueRow rows[] = {
        {10, "data\\textures\\mip.jpg", TEX_MIPMAP, 0},
        {11, "data\\textures\\flat.jpg", TEX_LINEAR, 0},
        {12, "data\\textures\\odd.jpg", TEX_MIPMAP, 0}, // gluBuild2DMipmaps scales it first
        {13, "data\\textures\\none.jpg", TEX_LINEAR, 0},
        {14, "data\\textures\\bad.jpg", TEX_LINEAR, 0},
        {15, "data\\textures\\mip.tga", TEX_LINEAR, 0},
        {16, "data\\textures\\mip.jpg", 7, 0}, // no texture mode: the creation step makes none
    };
    // A texture of the test's own and the projection matrix mode both differ from GL's defaults.
    // Code that reset the state to defaults instead of restoring it would be caught below.
    GLuint bound = 0;
    glGenTextures(1, &bound);
    glBindTexture(GL_TEXTURE_2D, bound);
    glDisable(GL_TEXTURE_2D);
    glMatrixMode(GL_PROJECTION);

    TextureReservations reservations;
    reservations.Plan(rows, 7, texManager.MaxTextureSide());
    EXPECT_TRUE(reservations.ReserveNext());
    EXPECT_TRUE(reservations.ReserveNext());
    EXPECT_FALSE(reservations.ReserveNext()) << "only two rows can have a texture";
    // Once the plan is used up, further calls keep returning false and make nothing.
    EXPECT_FALSE(reservations.ReserveNext());

    GLint binding = 0, matrixMode = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &binding);
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
    EXPECT_EQ(static_cast<GLint>(bound), binding);
    EXPECT_EQ(GL_PROJECTION, matrixMode);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    glMatrixMode(GL_MODELVIEW);

    const GLuint mip = reservations.Take(0);
    const GLuint flat = reservations.Take(1);
    ASSERT_NE(0u, mip);
    ASSERT_NE(0u, flat);
    EXPECT_EQ(0u, reservations.Take(0)) << "a texture is taken once";
    // Rows 2 to 6 were planned but got no texture; 7 and -1 lie outside the plan and must give 0
    // as well.
    for (int row : {2, 3, 4, 5, 6, 7, -1})
        EXPECT_EQ(0u, reservations.Take(row)) << row;
    // Each level halves the one before and stops at 1: 64 x 32, 32 x 16, 16 x 8, 8 x 4, 4 x 2, 2 x
    // 1, 1 x 1, so level 6 is the last. The linear texture has level 0 alone, hence 0 x 0 at its
    // level 1.
    const struct {
        GLuint name;
        int level;
        LevelSize size;
    } levels[] = {{mip, 0, {64, 32}}, {mip, 1, {32, 16}},  {mip, 5, {2, 1}},
                  {mip, 6, {1, 1}},   {flat, 0, {48, 16}}, {flat, 1, {0, 0}}};
    for (const auto& l : levels) {
        SCOPED_TRACE(testing::Message() << "texture " << l.name << " level " << l.level);
        const LevelSize size = TextureLevelSize(l.name, l.level);
        EXPECT_EQ(l.size.width, size.width);
        EXPECT_EQ(l.size.height, size.height);
    }
    EXPECT_EQ("", GLErrors());
    glDeleteTextures(1, &mip);
    glDeleteTextures(1, &flat);
    glDeleteTextures(1, &bound);
}

TEST_F(TextureManagerTest, ReleaseDeletesTheTexturesNotTaken) {
    WriteFileBytes("data/textures/a.jpg", EncodeJpeg(Quadrants(32, 32), JpegKind::Colour));
    // Both rows name the same file, yet each gets a texture of its own, as the count of two more
    // shows.
    const CatalogueRow rows[] = {{10, "data\\textures\\a.jpg", TEX_MIPMAP, 0},
                                 {11, "data\\textures\\a.jpg", TEX_LINEAR, 0}};
    const int before = LiveTextures();
    TextureReservations reservations;
    reservations.Plan(rows, 2, texManager.MaxTextureSide());
    ASSERT_TRUE(reservations.ReserveNext());
    ASSERT_TRUE(reservations.ReserveNext());
    EXPECT_EQ(before + 2, LiveTextures());
    // Taking the second row and leaving the first shows that Release goes by what was taken, not
    // by order.
    const GLuint taken = reservations.Take(1);
    reservations.Release();
    EXPECT_EQ(before + 1, LiveTextures());
    EXPECT_TRUE(glIsTexture(taken)) << "a taken texture is the taker's";
    // After Release the row gives 0 rather than the name of a deleted texture.
    EXPECT_EQ(0u, reservations.Take(0));
    glDeleteTextures(1, &taken);
}
