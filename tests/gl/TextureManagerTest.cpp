// The texture manager's loaders: TGA header cases and formats, JPEG kinds and damaged
// files, BMP, the dispatcher's endings and loading steps, creation modes and clamping,
// orientation of every loader, and deletion of the slots.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/JpegDecoder.h"
#include "tests/gl/TextureManagerFixtures.h"
#include "tests/support/LinesInOrder.h"
#include "tools/common/JpegMemoryWriter.h" // WithJpegSize

namespace {

using LogLines = std::vector<std::string>;

// Channels in R, G, B order, as TexturePixel returns them.
const std::vector<int> kRed = {255, 0, 0}, kGreen = {0, 255, 0}, kBlue = {0, 0, 255},
                       kWhite = {255, 255, 255};

// The picture's four quadrants must sit with its top row at t = 1.
void ExpectUpright(std::vector<int> topLeft, std::vector<int> bottomRight,
                   const std::function<std::vector<int>(int, int)>& pixel, int width, int height) {
    // Two opposite corners are enough for the quadrant picture: flipped vertically the first would
    // be blue, mirrored it would be green, turned by half it would be white, and with red and blue
    // swapped it would be blue.
    EXPECT_TRUE(Near(pixel(0, height - 1), topLeft)) << "top-left corner of the picture at (0, 1)";
    EXPECT_TRUE(Near(pixel(width - 1, 0), bottomRight)) << "bottom-right corner at (1, 0)";
}

} // namespace

TEST_F(TextureManagerTest, TgaTrueColourKeepsItsChannelsAndLoadsUpright) {
    struct Case {
        int bits;
        GLint format;
    } cases[] = {{24, GL_RGB}, {32, GL_RGBA}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        // The sides differ so that swapping them would show. The alpha of 77 reaches the file at
        // 32 bits only; EncodeTga ignores it at 24.
        WriteFileBytes("data/textures/pic.tga", EncodeTga(Quadrants(64, 32), c.bits, false, 77));
        ASSERT_EQ(1, texManager.LoadTGA("data\\textures\\pic.tga", 5, TEX_LINEAR, 0));
        GLint internal = 0;
        glBindTexture(GL_TEXTURE_2D, texManager.textures[5]);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &internal);
        EXPECT_EQ(c.format, internal);
        auto pixel = [&](int x, int y) { return TexturePixel(5, x, y); };
        ExpectUpright(kRed, kWhite, pixel, 64, 32);
        if (c.bits == 32) {
            unsigned char rgba[4] = {};
            std::vector<unsigned char> all(64 * 32 * 4);
            // Reads slot 5 because it was bound above and TexturePixel binds the same texture
            // again. Four bytes a pixel keep rows aligned at any pack setting, and the first pixel
            // is the lower-left one.
            glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, all.data());
            std::memcpy(rgba, all.data(), 4);
            EXPECT_EQ(77, rgba[3]) << "alpha stays in place";
        }
    }
    // Each load in turn, its bit depth in the line that describes the picture.
    LogLines loads;
    // Both loads went to the same slot and the log keeps growing, so the expected lines are the
    // same block twice, differing in the depth alone.
    for (const Case& c : cases)
        loads.insert(loads.end(), {"TGA:  Try to open 'data\\textures\\pic.tga'",
                                   "TGA:  Success to open 'data\\textures\\pic.tga'",
                                   "TGA:  Specifications of 'data\\textures\\pic.tga'",
                                   "      width = 64, height = 32, bpp = " + std::to_string(c.bits),
                                   "TEXM: Created Texture -> [5] TEX_LINEAR"});
    EXPECT_TRUE(LinesInOrder(Lines(), loads));
    EXPECT_EQ("", GLErrors());
}

TEST_F(TextureManagerTest, TgaHeadersOtherThanThePlainOneAreRefused) {
    // Every case starts from this loadable file and changes one byte, so a refusal can come from
    // that byte alone.
    const std::vector<unsigned char> good = EncodeTga(Quadrants(8, 8), 24);
    struct Case {
        const char* name;
        // Offsets within the 18-byte TGA header: 0 is the length of the image ID, 1 the colour map
        // type, 2 the image type, 5 the low byte of the colour map's length, 8 the low byte of the
        // x origin and 11 the high byte of the y origin.
        size_t offset;
        unsigned char value;
    } cases[] = {{"image ID", 0, 5}, {"colour map", 1, 1}, {"run-length type 10", 2, 10},
                 {"x origin", 8, 4}, {"y origin", 11, 1},  {"colour-map entry", 5, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> bytes = good;
        bytes[c.offset] = c.value;
        WriteFileBytes("data/textures/bad.tga", bytes);
        const size_t before = Lines().size();
        EXPECT_EQ(0, texManager.LoadTGA("data\\textures\\bad.tga", 9, TEX_LINEAR, 0));
        const LogLines lines = Lines();
        // An assertion that stops the test, because the lines after it index into the vector. Two
        // lines mean that nothing about the picture's size was logged.
        ASSERT_EQ(before + 2, lines.size());
        EXPECT_EQ("TGA:  Try to open 'data\\textures\\bad.tga'", lines[before]);
        EXPECT_EQ("TGA:  Failed to open 'data\\textures\\bad.tga'", lines[before + 1]);
        EXPECT_EQ(0u, texManager.textures[9]) << "the slot stays untouched";
    }
}

TEST_F(TextureManagerTest, TgaFailuresAfterTheHeaderWriteNoFurtherLine) {
    std::vector<unsigned char> sixteen = EncodeTga(Quadrants(8, 8), 24);
    // Only the depth byte changes. The 192 bytes of pixels are more than 8 x 8 pixels need at 16
    // bits (128) or at 8 bits (64), so the refusal is about the depth and not about missing data.
    sixteen[16] = 16;
    std::vector<unsigned char> eight = sixteen;
    eight[16] = 8;
    std::vector<unsigned char> truncated = EncodeTga(Quadrants(8, 8), 24);
    truncated.resize(truncated.size() - 1);
    std::vector<unsigned char> zeroWidth = EncodeTga(Quadrants(8, 8), 24);
    // The width is 8, so its high byte is already 0 and clearing the low byte makes the width 0.
    zeroWidth[12] = 0;
    // A header promising a huge picture on a tiny file is refused before allocating.
    std::vector<unsigned char> huge = EncodeTga(Quadrants(8, 8), 32);
    // 65535 x 65535 at four bytes a pixel would be about 17 GB, on a file of 18 + 256 = 274 bytes.
    huge[12] = huge[13] = huge[14] = huge[15] = 0xFF;
    std::vector<unsigned char> shortSpec = EncodeTga(Quadrants(8, 8), 24);
    // Fifteen bytes hold the first twelve header bytes but only half of the six that give size,
    // depth and descriptor.
    shortSpec.resize(15);
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        // One line means the load ended before the specification was logged: the depth and
        // zero-width cases stop there. Three lines are the success line, the specification title
        // and the measures, which come out before the loader finds that the pixels do not fit the
        // file.
        size_t lines; // after "Try to open"
    } cases[] = {{"16 bits", sixteen, 1},      {"8 bits", eight, 1},
                 {"zero width", zeroWidth, 1}, {"truncated pixels", truncated, 3},
                 {"huge header", huge, 3},     {"short header", shortSpec, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileBytes("data/textures/odd.tga", c.bytes);
        const size_t before = Lines().size();
        EXPECT_EQ(0, texManager.LoadTGA("data\\textures\\odd.tga", 9, TEX_LINEAR, 0));
        const LogLines lines = Lines();
        ASSERT_EQ(before + 1 + c.lines, lines.size());
        // The line after the attempt depends on whether a full header could be read: from 18 bytes
        // on it reports success, even if the picture is refused later.
        if (c.bytes.size() >= 18)
            EXPECT_EQ("TGA:  Success to open 'data\\textures\\odd.tga'", lines[before + 1]);
        else
            EXPECT_EQ("TGA:  Failed to open 'data\\textures\\odd.tga'", lines[before + 1]);
        EXPECT_EQ(0u, texManager.textures[9]);
    }
}

TEST_F(TextureManagerTest, TgaWithTopLeftOriginIsUploadedUpsideDown) {
    // The flag sets the descriptor bit for a top-left origin and stores the red and green rows
    // first. The loader accepts the file but uploads its rows in file order, so the picture ends
    // upside down.
    WriteFileBytes("data/textures/top.tga", EncodeTga(Quadrants(32, 32), 24, true));
    ASSERT_EQ(1, texManager.LoadTGA("data\\textures\\top.tga", 3, TEX_NEAREST, 0));
    EXPECT_TRUE(Near(TexturePixel(3, 0, 0), kRed)) << "the file's first row lies at t = 0";
    EXPECT_TRUE(Near(TexturePixel(3, 31, 31), kWhite));
}

TEST_F(TextureManagerTest, MissingFilesFailWithTheirLoadersLines) {
    struct Case {
        const char* path;
        const char* prefix;
    } cases[] = {{"data\\textures\\none.tga", "TGA:  "},
                 {"data\\textures\\none.jpg", "JPG:  "},
                 {"data\\textures\\none.bmp", "BMP:  "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const size_t before = Lines().size();
        // Goes through the dispatcher, so the prefix in the log also proves which loader the
        // ending selected.
        EXPECT_EQ(0, texManager.LoadTexture(c.path, 12, TEX_LINEAR, 0));
        const LogLines lines = Lines();
        ASSERT_EQ(before + 2, lines.size());
        EXPECT_EQ(std::string(c.prefix) + "Try to open '" + c.path + "'", lines[before]);
        EXPECT_EQ(std::string(c.prefix) + "Failed to open '" + c.path + "'", lines[before + 1]);
        EXPECT_EQ(0u, texManager.textures[12]);
        // `swaps` counts over the whole test, so 0 here covers the earlier cases as well. Slot 12
        // would have drawn a step had the load succeeded.
        EXPECT_EQ(0, swaps) << "a failed load draws no loading step";
    }
}

TEST_F(TextureManagerTest, JpegKindsLoadAsThreeChannelPictures) {
    const TestPicture quadrants = Quadrants(64, 64);
    // The grey case expects white at both corners because EncodeJpeg takes grey from the red
    // channel, which is 255 in the red and in the white quadrant.
    struct Case {
        const char* name;
        JpegKind kind;
        std::vector<int> topLeft, bottomRight;
    } cases[] = {{"colour", JpegKind::Colour, kRed, kWhite},
                 {"progressive", JpegKind::Progressive, kRed, kWhite},
                 {"CMYK", JpegKind::Cmyk, kRed, kWhite},
                 {"grey", JpegKind::Grey, {255, 255, 255}, {255, 255, 255}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileBytes("data/textures/pic.jpg", EncodeJpeg(quadrants, c.kind));
        const size_t before = Lines().size();
        ASSERT_EQ(1, texManager.LoadJPG("data\\textures\\pic.jpg", 4, TEX_LINEAR, 0));
        const LogLines lines = Lines();
        ASSERT_EQ(before + 5, lines.size());
        EXPECT_EQ("JPG:  Try to open 'data\\textures\\pic.jpg'", lines[before]);
        EXPECT_EQ("JPG:  Success to open 'data\\textures\\pic.jpg'", lines[before + 1]);
        EXPECT_EQ("JPG:  Specifications of 'data\\textures\\pic.jpg'", lines[before + 2]);
        // The logged count is that of the decoded picture: it stays 3 for the grey file with one
        // component and for the CMYK file with four.
        EXPECT_EQ("      width = 64, height = 64, channels = 3", lines[before + 3]);
        EXPECT_EQ("TEXM: Created Texture -> [4] TEX_LINEAR", lines[before + 4]);
        auto pixel = [&](int x, int y) { return TexturePixel(4, x, y); };
        ExpectUpright(c.topLeft, c.bottomRight, pixel, 64, 64);
        if (c.kind == JpegKind::Grey) {
            // The grey of the green quadrant: three equal bytes per pixel.
            const std::vector<int> p = TexturePixel(4, 63, 63);
            EXPECT_EQ(p[0], p[1]);
            EXPECT_EQ(p[1], p[2]);
            EXPECT_TRUE(Near(p, {0, 0, 0}));
        } else {
            // The remaining two corners, which ExpectUpright leaves out, complete the four
            // quadrants for the kinds that carry colour.
            EXPECT_TRUE(Near(TexturePixel(4, 63, 63), kGreen));
            EXPECT_TRUE(Near(TexturePixel(4, 0, 0), kBlue));
        }
    }
}

TEST_F(TextureManagerTest, JpegDecoderDeliversBgrTopRowFirst) {
    WriteFileBytes("data/textures/pic.jpg", EncodeJpeg(Quadrants(32, 32), JpegKind::Colour));
    JpegPicture picture;
    // Calls the decoder directly, with a forward-slash path and the texture manager's side limit,
    // to see the pixels before they are uploaded.
    ASSERT_TRUE(DecodeJpegFile("data/textures/pic.jpg", picture, texManager.MaxTextureSide()));
    EXPECT_EQ(32u, picture.width);
    EXPECT_EQ(3, picture.fileChannels);
    EXPECT_TRUE(Near({picture.pixels[0], picture.pixels[1], picture.pixels[2]}, {0, 0, 255}))
        << "red as B, G, R";
    // Rows have no padding, so the last pixel is at (32 x 32 - 1) x 3 = 3069. White there shows
    // the row order, since bottom row first would put green in this place; the red pixel above
    // shows the channel order.
    const unsigned char* last = picture.pixels.data() + (32 * 32 - 1) * 3;
    EXPECT_TRUE(Near({last[0], last[1], last[2]}, kWhite));
}

TEST_F(TextureManagerTest, DamagedJpegFilesFailWithoutSuccessLines) {
    const std::vector<unsigned char> good = EncodeJpeg(Quadrants(64, 64), JpegKind::Colour);
    const std::vector<unsigned char> progressive = EncodeJpeg(Quadrants(64, 64), JpegKind::Progressive);
    std::vector<unsigned char> truncated(good.begin(), good.begin() + good.size() / 2);
    std::vector<unsigned char> truncatedProgressive(progressive.begin(),
                                                    progressive.begin() + progressive.size() / 2);
    // 64 bytes in the middle of the entropy-coded data of a busy picture overwritten (the
    // tables before it stay whole).
    TestPicture busy = Quadrants(64, 64);
    // Neighbouring bytes step by 138 modulo 251 (7919 = 31 x 251 + 138), so the blocks are far
    // from flat and leave a long stretch of entropy-coded data to damage.
    for (size_t i = 0; i < busy.rgb.size(); ++i)
        busy.rgb[i] = static_cast<unsigned char>(i * 7919 % 251);
    std::vector<unsigned char> corrupt = EncodeJpeg(busy, JpegKind::Colour);
    size_t data = 0;
    // Looks for the start-of-scan marker and steps over its header to the first coded byte. `data`
    // stays 0 until then, which also serves as the loop's stop condition.
    for (size_t i = 0; i + 3 < corrupt.size() && !data; ++i)
        if (corrupt[i] == 0xFF && corrupt[i + 1] == 0xDA)
            data = i + 2 + (corrupt[i + 2] << 8 | corrupt[i + 3]);
    // With more than 128 coded bytes, the 64 overwritten ones, centred on the middle, stay at
    // least 32 bytes away from both the scan header and the end of the file.
    ASSERT_LT(data + 128, corrupt.size());
    const size_t middle = (data + corrupt.size()) / 2 - 32;
    for (size_t i = middle; i < middle + 64; ++i)
        corrupt[i] = static_cast<unsigned char>(i * 37);
    // Optimised Huffman tables lost to stray bytes: the library's standard tables do not
    // fit the data.
    std::vector<unsigned char> lostTables = EncodeJpeg(Quadrants(64, 64), JpegKind::Optimised);
    for (size_t i = 0; i + 1 < lostTables.size(); ++i)
        if (lostTables[i] == 0xFF && lostTables[i + 1] == 0xC4) {
            // Only the first table segment loses its marker; what follows becomes stray bytes for
            // the decoder. JpegFilesThatViewersShowLoad drops the tables of a Colour file instead,
            // which loads because such files are coded with the standard tables.
            lostTables[i] = lostTables[i + 1] = 0x11;
            break;
        }
    // The frame header (SOF) of the encoder's output, found by its marker.
    std::vector<unsigned char> absurd = good;
    // In a frame header the marker and the length take four bytes and the precision one, so height
    // is at offsets 5 and 6 and width at 7 and 8. The bound of i + 8 keeps all of them inside the
    // file.
    for (size_t i = 0; i + 8 < absurd.size(); ++i)
        if (absurd[i] == 0xFF && absurd[i + 1] == 0xC0) {
            absurd[i + 5] = absurd[i + 6] = absurd[i + 7] = absurd[i + 8] = 0xFF; // 65535 x 65535
            break;
        }
    // The entropy-coded data cut short and the file closed with its end marker.
    const std::vector<unsigned char> cutShort = WithDataCutShort(EncodeJpeg(busy, JpegKind::Colour), 16);
    const std::vector<unsigned char> notJpeg = {'G', 'I', 'F', '8', '9', 'a', 0, 0};
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
    } cases[] = {{"truncated", truncated},
                 {"truncated progressive", truncatedProgressive},
                 {"corrupt", corrupt},
                 {"lost tables", lostTables},
                 {"absurd size", absurd},
                 {"not a JPEG", notJpeg},
                 {"empty", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileBytes("data/textures/bad.jpg", c.bytes);
        const size_t before = Lines().size();
        EXPECT_EQ(0, texManager.LoadTexture("data\\textures\\bad.jpg", 7, TEX_MIPMAP, 0));
        const LogLines lines = Lines();
        // Two lines, with no success line between them: unlike the TGA loader, the JPEG loader
        // reports success only after the picture has been decoded.
        ASSERT_EQ(before + 2, lines.size());
        EXPECT_EQ("JPG:  Try to open 'data\\textures\\bad.jpg'", lines[before]);
        EXPECT_EQ("JPG:  Failed to open 'data\\textures\\bad.jpg'", lines[before + 1]);
        EXPECT_EQ(0u, texManager.textures[7]);
    }
}

TEST_F(TextureManagerTest, PictureSizesThatCannotBeHeldAreRefused) {
    // The arguments are width, height and bytes per pixel. The limit is on the product: 8192 x
    // 8192 x 4 is 268,435,456 bytes (256 MiB) and still fits, one more row does not.
    EXPECT_TRUE(PictureSizeFits(4096, 4096, 3));
    EXPECT_TRUE(PictureSizeFits(8192, 8192, 4)) << "the largest picture with alpha";
    EXPECT_FALSE(PictureSizeFits(8192, 8193, 4));
    EXPECT_FALSE(PictureSizeFits(65535, 65535, 3));
    // 2^40 x 2^40 is 2^80, which wraps to 0 in 64 bits, so a check that simply multiplied would
    // let this picture through.
    EXPECT_FALSE(PictureSizeFits(1ull << 40, 1ull << 40, 3)) << "no overflow of the product";
    // The fourth argument is the longest side allowed. The limit itself passes, one more on either
    // side fails, and so does a side of 0.
    EXPECT_TRUE(PictureFits(16, 16, 3, 16));
    EXPECT_FALSE(PictureFits(17, 16, 3, 16));
    EXPECT_FALSE(PictureFits(16, 17, 3, 16));
    EXPECT_FALSE(PictureFits(0, 16, 3, 16));
    EXPECT_FALSE(PictureFits(16, 0, 3, 16));
}

// Headers that claim more than a texture can hold (GL_MAX_TEXTURE_SIZE) or than the
// file could encode are refused with each loader's own lines; the same sides one pixel
// smaller load. Only the TGA loader has logged the picture's size and depth by then.
TEST_F(TextureManagerTest, OversizedHeadersAreRefusedByEveryLoader) {
    // The limit depends on the OpenGL implementation, so the pictures are built around it at run
    // time. A height of 8 keeps them small even at the longest width.
    const int side = static_cast<int>(texManager.MaxTextureSide());
    ASSERT_GE(side, 1024);
    const TestPicture longest = Solid(side, 8, 40, 80, 120);
    const TestPicture tooLong = Solid(side + 1, 8, 40, 80, 120);
    const std::vector<unsigned char> small = EncodeJpeg(Solid(16, 16, 50, 50, 50), JpegKind::Colour);
    std::vector<unsigned char> tgaNoRoom = EncodeTga(Quadrants(8, 8), 24); // 2056 x 2056 on 210 bytes
    // Sets the high byte of both sides, whose low bytes are 8: 8 x 256 + 8 = 2056. The pixels in
    // the file are still the 192 bytes of an 8 x 8 picture.
    tgaNoRoom[13] = tgaNoRoom[15] = 8;
    // One full row behind the header, so no data is missing and the width is the only reason left
    // for a refusal. The bytes come from the header of a 1 x 1 picture, which leaves the height at
    // 1.
    std::vector<unsigned char> tgaTooWide(18 + size_t{3} * (side + 1), 7); // every pixel present
    const std::vector<unsigned char> header = EncodeTga(Solid(1, 1, 0, 0, 0), 24);
    std::copy(header.begin(), header.begin() + 18, tgaTooWide.begin());
    // The width is split low byte first: a limit of 16384 gives 16385, stored as 1 and 64.
    tgaTooWide[12] = static_cast<unsigned char>((side + 1) & 0xFF);
    tgaTooWide[13] = static_cast<unsigned char>((side + 1) >> 8);
    struct Case {
        const char* name;
        const char* file;
        std::vector<unsigned char> bytes;
        int result;
        std::vector<std::string> lines; // after "Try to open"
    } cases[] = {
        {"JPEG at the longest side", "pic.jpg", EncodeJpeg(longest, JpegKind::Grey), 1, {}},
        {"JPEG one pixel longer",
         "pic.jpg",
         EncodeJpeg(tooLong, JpegKind::Grey),
         0,
         {"JPG:  Failed to open"}},
        {"JPEG 26000 x 26000 on 600 bytes",
         "pic.jpg",
         WithJpegSize(small, 26000, 26000),
         0,
         {"JPG:  Failed to open"}},
        {"JPEG 4000 x 4000 on 600 bytes",
         "pic.jpg",
         WithJpegSize(small, 4000, 4000),
         0,
         {"JPG:  Failed to open"}},
        {"BMP at the longest side", "pic.bmp", EncodeBmp(longest), 1, {}},
        {"BMP one pixel longer", "pic.bmp", EncodeBmp(tooLong), 0, {"BMP:  Failed to open"}},
        {"BMP 30000 x 30000 on 54 bytes",
         "pic.bmp",
         BmpHeaderOnly(30000, 30000, 24, 0),
         0,
         {"BMP:  Failed to open"}},
        {"BMP 4000 x 4000 on 54 bytes",
         "pic.bmp",
         BmpHeaderOnly(4000, 4000, 24, 0),
         0,
         {"BMP:  Failed to open"}},
        {"TGA at the longest side", "pic.tga", EncodeTga(longest, 24), 1, {}},
        {"TGA one pixel longer",
         "pic.tga",
         tgaTooWide,
         0,
         {"TGA:  Success to open", "TGA:  Specifications of",
          "      width = " + std::to_string(side + 1) + ", height = 1, bpp = 24"}},
        {"TGA 2056 x 2056 on 210 bytes",
         "pic.tga",
         tgaNoRoom,
         0,
         {"TGA:  Success to open", "TGA:  Specifications of", "      width = 2056, height = 2056, bpp = 24"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = std::string("data/textures/") + c.file;
        // The same file under two spellings: the test writes it with forward slashes and the
        // texture manager is given backslashes, which also appear in its log lines.
        const std::string path = std::string("data\\textures\\") + c.file;
        WriteFileBytes(file, c.bytes);
        const size_t before = Lines().size();
        EXPECT_EQ(c.result, texManager.LoadTexture(path.c_str(), 0, TEX_NEAREST, 0));
        const LogLines lines = Lines();
        if (c.result == 1) {
            EXPECT_NE(0u, texManager.textures[0]);
            EXPECT_EQ("TEXM: Created Texture -> [0] TEX_NEAREST", lines.back());
            // The slot is emptied after a success, because the refused cases that follow expect to
            // find 0 in it.
            glDeleteTextures(1, &texManager.textures[0]);
            texManager.textures[0] = 0;
            continue;
        }
        EXPECT_EQ(0u, texManager.textures[0]);
        ASSERT_EQ(before + 1 + c.lines.size(), lines.size());
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a prefix test that yields 0 on a match. The table can therefore leave out the quoted
        // path.
        for (size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(0u, lines[before + 1 + i].rfind(c.lines[i], 0)) << lines[before + 1 + i];
    }
}

// Warnings that lose no picture data leave the file loadable; the files here are what
// other encoders and cameras write. Damaged files are refused (see above).
TEST_F(TextureManagerTest, JpegFilesThatViewersShowLoad) {
    const TestPicture quadrants = Quadrants(32, 32);
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"stray bytes between markers", WithExtraneousBytes(EncodeJpeg(quadrants, JpegKind::Colour))},
        {"no Huffman tables (motion JPEG)", WithoutHuffmanTables(EncodeJpeg(quadrants, JpegKind::Colour))},
        {"optimised Huffman tables", EncodeJpeg(quadrants, JpegKind::Optimised)},
        {"restart markers", EncodeJpeg(quadrants, JpegKind::Restarts)},
        {"64 scans", EncodeJpegScans(quadrants, false)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileBytes("data/textures/pic.jpg", c.bytes);
        ASSERT_EQ(1, texManager.LoadJPG("data\\textures\\pic.jpg", 4, TEX_NEAREST, 0));
        auto pixel = [&](int x, int y) { return TexturePixel(4, x, y); };
        // The scan-by-scan file is grey, so green at the top right turns black and the usual
        // corner colours do not apply.
        if (std::string(c.name) == "64 scans") { // grey from the red channel
            EXPECT_TRUE(Near(pixel(0, 31), {255, 255, 255}));
            EXPECT_TRUE(Near(pixel(31, 31), {0, 0, 0}));
        } else {
            ExpectUpright(kRed, kWhite, pixel, 32, 32);
        }
        glDeleteTextures(1, &texManager.textures[4]);
        texManager.textures[4] = 0;
    }
}

// Arithmetic-coded files are refused from their header: a few bytes of arithmetic
// data can stand for any number of blocks (the decoder goes on with zeros after the
// data ends, by the coding's convention). The fuzzer found a 215-byte file claiming
// 1792 x 12546 that took seconds to load.
TEST_F(TextureManagerTest, ArithmeticCodedJpegFilesAreRefused) {
    const std::vector<unsigned char> fuzzFinding = {
        0xff, 0xd8, 0x00, 0xff, 0xdb, 0x00, 0x43, 0x00, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01,
        0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0xb4, 0x01, 0x01, 0x01, 0x01,
        0x01, 0x01, 0x01, 0x3f, 0x00, 0xed, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x01, 0x01, 0x01,
        0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01,
        0x01, 0x11, 0x01, 0x01, 0x01, 0xff, 0xdb, 0x00, 0x43, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01,
        0x01, 0x01, 0x03, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01,
        0x00, 0x00, 0xce, 0x34, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01,
        0x01, 0x01, 0x01, 0x70, 0x01, 0xf7, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01,
        0x01, 0x01, 0x01, 0x01, 0x32, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0xb4, 0x01, 0x01, 0x01, 0x01,
        0x01, 0x01, 0x01, 0x3f, 0x00, 0xed, 0x00, 0x00, 0x00, 0x00, 0x01, 0xff, 0xc9, 0x00, 0x11, 0x08, 0x31,
        0x02, 0x07, 0x00, 0x03, 0x01, 0x22, 0x00, 0x02, 0x11, 0x01, 0x03, 0x11, 0x01, 0xff, 0xcc, 0x00, 0x0a,
        0x00, 0xf8, 0x10, 0x05, 0x01, 0x10, 0x11, 0x05, 0xff, 0xda, 0x00, 0x0c, 0x03, 0x01, 0x00, 0x02, 0x11,
        0x03, 0x11, 0x00, 0x3f, 0x00, 0xff, 0x00, 0xa0, 0x80, 0xff, 0xd9,
    };
    // The first two files are complete and only 32 x 32, so neither damage nor size can explain
    // their refusal; the coding alone does.
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"arithmetic coding", EncodeJpeg(Quadrants(32, 32), JpegKind::Arithmetic)},
        {"arithmetic coding with restart markers",
         EncodeJpeg(Quadrants(32, 32), JpegKind::ArithmeticRestarts)},
        {"fuzz finding: 215 bytes claiming 1792 x 12546", fuzzFinding},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileBytes("data/textures/pic.jpg", c.bytes);
        const size_t before = Lines().size();
        EXPECT_EQ(0, texManager.LoadTexture("data\\textures\\pic.jpg", 0, TEX_MIPMAP, 0));
        const LogLines lines = Lines();
        // Refusal leaves the attempt and the failure line, and no success line, so the file was
        // rejected before a picture was accepted.
        ASSERT_EQ(before + 2, lines.size());
        EXPECT_EQ("JPG:  Failed to open 'data\\textures\\pic.jpg'", lines.back());
        EXPECT_EQ(0u, texManager.textures[0]);
    }
}

// Each scan of a progressive file is a pass over the whole picture: a file of more
// scans than encoders write is refused.
TEST_F(TextureManagerTest, JpegWithTooManyScansIsRefused) {
    // The refinement pass brings the file to 128 scans. JpegFilesThatViewersShowLoad needs 64
    // scans to load, so the limit must lie between 64 and 127.
    WriteFileBytes("data/textures/pic.jpg", EncodeJpegScans(Quadrants(32, 32), true));
    EXPECT_EQ(0, texManager.LoadJPG("data\\textures\\pic.jpg", 4, TEX_NEAREST, 0));
    EXPECT_EQ("JPG:  Failed to open 'data\\textures\\pic.jpg'", Lines().back());
}

TEST_F(TextureManagerTest, BmpLoadsUprightAndLogsItsSize) {
    // A width of 30 gives rows of 90 bytes padded to 92, so a loader that ignored the padding
    // would shift each row against the one before.
    WriteFileBytes("data/textures/pic.bmp", EncodeBmp(Quadrants(30, 20)));
    ASSERT_EQ(1, texManager.LoadTexture("data\\textures\\pic.bmp", 6, TEX_NEAREST, 0));
    EXPECT_TRUE(
        LinesInOrder(Lines(), {"BMP:  Try to open 'data\\textures\\pic.bmp'",
                               "BMP:  Success to open 'data\\textures\\pic.bmp'",
                               "BMP:  Specifications of 'data\\textures\\pic.bmp'",
                               "      width = 30, height = 20", "TEXM: Created Texture -> [6] TEX_NEAREST"}));
    auto pixel = [&](int x, int y) { return TexturePixel(6, x, y); };
    ExpectUpright(kRed, kWhite, pixel, 30, 20);
    EXPECT_EQ(1, swaps) << "slot 6 draws one loading step";

    // Five bytes carry the BMP signature but no complete header.
    WriteFileBytes("data/textures/bad.bmp", {'B', 'M', 1, 2, 3});
    EXPECT_EQ(0, texManager.LoadTexture("data\\textures\\bad.bmp", 8, TEX_NEAREST, 0));
    EXPECT_EQ("BMP:  Failed to open 'data\\textures\\bad.bmp'", Lines().back());
}

// The header check lets through every kind SDL reads (palette, run-length coded,
// top-down) and refuses malformed headers before SDL sees them.
TEST_F(TextureManagerTest, BmpKindsLoadAndMalformedHeadersAreRefused) {
    // Twelve columns and six rows of palette indices, top row first. The palette is grey, so index
    // 255 is white and index 0 black.
    std::vector<unsigned char> indices(12 * 6, 0);
    for (int x = 0; x < 12; ++x)
        indices[x] = 255; // the top row white, the rest black
    std::vector<unsigned char> topDown = EncodeBmp(Quadrants(30, 20));
    // Negative height with the rows reversed: the same picture stored top row first.
    const int rowBytes = (30 * 3 + 3) & ~3;
    // A copy of the rows, since the loop below writes over the originals and would otherwise read
    // rows it had already replaced.
    std::vector<unsigned char> rows(topDown.begin() + 54, topDown.end());
    // Row r receives row 19 - r of the bottom-up file, so the first stored row is now the
    // picture's top one.
    for (int r = 0; r < 20; ++r)
        std::copy(rows.begin() + (19 - r) * rowBytes, rows.begin() + (20 - r) * rowBytes,
                  topDown.begin() + 54 + r * rowBytes);
    const int minusTwenty = -20;
    // The height is the four bytes at offset 22. They are copied because the offset is not aligned
    // for an int, and the host's byte order has to be little-endian as in the file.
    std::memcpy(&topDown[22], &minusTwenty, 4);
    std::vector<unsigned char> smallHeader = EncodeBmp(Quadrants(4, 4));
    smallHeader[14] = 20; // a DIB header size no version has
    // Compression 4 marks an embedded JPEG in a BMP. The file is then enlarged to 200 bytes, well
    // beyond the 48 that 4 x 4 pixels would need, so that lack of data is not what gets it
    // refused.
    std::vector<unsigned char> jpegInside = BmpHeaderOnly(4, 4, 24, 4);
    jpegInside.resize(200, 0);
    // A run-length coded header claiming 8192 x 8192 whose codes end the picture at once.
    std::vector<unsigned char> rleEndedAtOnce = EncodeBmpIndexed(12, 6, indices, true);
    const int side = 8192;
    std::memcpy(&rleEndedAtOnce[18], &side, 4);
    std::memcpy(&rleEndedAtOnce[22], &side, 4);
    // Cuts the file back to headers and palette, 1078 bytes, dropping the coded rows. With the
    // end-of-picture code added, 1080 bytes claim 67,108,864 pixels.
    rleEndedAtOnce.resize(54 + 1024);
    rleEndedAtOnce.insert(rleEndedAtOnce.end(), {0, 1});
    std::vector<unsigned char> sevenBits = EncodeBmp(Quadrants(4, 4));
    sevenBits[28] = 7;
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        int width, height; // 0: refused
    } cases[] = {
        {"8-bit palette", EncodeBmpIndexed(12, 6, indices, false), 12, 6},
        {"RLE8", EncodeBmpIndexed(12, 6, indices, true), 12, 6},
        {"top-down", topDown, 30, 20},
        {"zero width", BmpHeaderOnly(0, 4, 24, 0), 0, 0},
        {"zero height", BmpHeaderOnly(4, 0, 24, 0), 0, 0},
        {"negative width", BmpHeaderOnly(-4, 4, 24, 0), 0, 0},
        {"unknown header size", smallHeader, 0, 0},
        {"JPEG compression", jpegInside, 0, 0},
        {"7 bits per pixel", sevenBits, 0, 0},
        {"RLE8 8192 x 8192 ended at once", rleEndedAtOnce, 0, 0},
        {"header cut short", std::vector<unsigned char>(smallHeader.begin(), smallHeader.begin() + 30), 0, 0},
        {"empty", {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileBytes("data/textures/pic.bmp", c.bytes);
        const size_t before = Lines().size();
        const int result = texManager.LoadBMP("data\\textures\\pic.bmp", 5, TEX_NEAREST, 0);
        const LogLines lines = Lines();
        if (c.width == 0) {
            EXPECT_EQ(0, result);
            ASSERT_EQ(before + 2, lines.size());
            EXPECT_EQ("BMP:  Failed to open 'data\\textures\\pic.bmp'", lines.back());
            EXPECT_EQ(0u, texManager.textures[5]);
            continue;
        }
        ASSERT_EQ(1, result);
        // The fourth line of the load, after attempt, success and specification title. The
        // top-down file must show height 20 here, although its header says -20.
        EXPECT_EQ("      width = " + std::to_string(c.width) + ", height = " + std::to_string(c.height),
                  lines[before + 3]);
        auto pixel = [&](int x, int y) { return TexturePixel(5, x, y); };
        // Width 12 marks the palette pictures, which have a white top row over black; the top-down
        // case is the quadrant picture.
        if (c.width == 12) {
            EXPECT_TRUE(Near(pixel(0, 5), kWhite)) << "the top row at t = 1";
            EXPECT_TRUE(Near(pixel(11, 0), {0, 0, 0}));
        } else {
            ExpectUpright(kRed, kWhite, pixel, 30, 20);
        }
        glDeleteTextures(1, &texManager.textures[5]);
        texManager.textures[5] = 0;
    }
}

TEST_F(TextureManagerTest, EndingsInCapitalsAreLoadedWithTheLowerCasePath) {
    WriteFileBytes("data/textures/pic.tga", EncodeTga(Quadrants(8, 8), 24));
    // The file exists in lower case only. Where names are case-sensitive, the load works only if
    // folders and name are lowered together with the ending.
    ASSERT_EQ(1, texManager.LoadTexture("DATA\\Textures\\PIC.TGA", 0, TEX_LINEAR, 0));
    EXPECT_TRUE(LinesInOrder(Lines(), {"TGA:  Try to open 'data\\textures\\pic.tga'"}));
    EXPECT_NE(0u, texManager.textures[0]);
}

TEST_F(TextureManagerTest, OnlySlotsOtherThanZeroDrawALoadingStep) {
    WriteFileBytes("data/textures/pic.tga", EncodeTga(Quadrants(8, 8), 24));
    texManager.progressX = -0.25f;
    texManager.progressStep = 0.5f / 37;
    // `swapsAfter` is a running total, so the order of the cases matters. An unknown ending, or a
    // path too short to have one, still returns 1 and draws its step for a slot other than 0.
    struct Case {
        const char* path;
        int slot;
        int swapsAfter;
    } cases[] = {{"data\\textures\\pic.tga", 0, 0},
                 {"data\\textures\\pic.tga", 1, 1},
                 {"data\\textures\\pic.png", 2, 2}, // no loader, still a step
                 {"ab", 3, 3},
                 {"data\\textures\\pic.png", 0, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(1, texManager.LoadTexture(c.path, c.slot, TEX_LINEAR, 0));
        EXPECT_EQ(c.swapsAfter, swaps);
    }
    // Three of the five cases used a slot other than 0, so the bar moved three steps, from -0.25
    // to about -0.2095.
    EXPECT_FLOAT_EQ(-0.25f + 3 * (0.5f / 37), texManager.progressX);
    EXPECT_EQ(0u, texManager.textures[2]) << "an unknown ending loads nothing";
}

TEST_F(TextureManagerTest, CreationModesSetFiltersAndClampOnlyForMipmaps) {
    WriteFileBytes("data/textures/pic.jpg", EncodeJpeg(Quadrants(64, 32), JpegKind::Colour));
    // Clamping needs both mipmap mode and a clamp value of exactly 1. The other modes ignore the
    // value, and 2 repeats just as 0 does.
    struct Case {
        int mode, clamp;
        GLint mag, min, wrap;
        const char* line;
    } cases[] = {{TEX_NEAREST, 1, GL_NEAREST, GL_NEAREST, GL_REPEAT, "TEX_NEAREST"},
                 {TEX_LINEAR, 1, GL_LINEAR, GL_LINEAR, GL_REPEAT, "TEX_LINEAR"},
                 {TEX_MIPMAP, 0, GL_LINEAR, GL_LINEAR_MIPMAP_NEAREST, GL_REPEAT, "TEX_MIPMAP"},
                 {TEX_MIPMAP, 1, GL_LINEAR, GL_LINEAR_MIPMAP_NEAREST, GL_CLAMP_TO_EDGE, "TEX_MIPMAP"},
                 {TEX_MIPMAP, 2, GL_LINEAR, GL_LINEAR_MIPMAP_NEAREST, GL_REPEAT, "TEX_MIPMAP"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode * 10 + c.clamp);
        ASSERT_EQ(1, texManager.LoadJPG("data\\textures\\pic.jpg", 10, c.mode, c.clamp));
        EXPECT_EQ(std::string("TEXM: Created Texture -> [10] ") + c.line, Lines().back());
        GLint mag = 0, min = 0, wrapS = 0, wrapT = 0, bound = 0;
        // The test does not bind the texture itself: the parameter queries below read the right
        // one only because the loader leaves its new texture bound.
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(static_cast<GLint>(texManager.textures[10]), bound) << "the new texture stays bound";
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &mag);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &min);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
        EXPECT_EQ(c.mag, mag);
        EXPECT_EQ(c.min, min);
        EXPECT_EQ(c.wrap, wrapS);
        EXPECT_EQ(c.wrap, wrapT);
        if (c.mode == TEX_MIPMAP) {
            GLint smallest = 0;
            // Level 6 is the last of the chain for a width of 64, as 64 / 2^6 = 1. Without a full
            // chain the query would report 0.
            glGetTexLevelParameteriv(GL_TEXTURE_2D, 6, GL_TEXTURE_WIDTH, &smallest);
            EXPECT_EQ(1, smallest) << "a full chain of mipmap levels";
            auto pixel = [&](int x, int y) { return TexturePixel(10, x, y); };
            ExpectUpright(kRed, kWhite, pixel, 64, 32);
        }
    }
    EXPECT_EQ("", GLErrors());
}

TEST_F(TextureManagerTest, ClampedPicturesShowNoBorderAtTheirEdges) {
    WriteFileBytes("data/textures/white.jpg", EncodeJpeg(Solid(64, 64, 255, 255, 255), JpegKind::Colour));
    ASSERT_EQ(1, texManager.LoadJPG("data\\textures\\white.jpg", 10, TEX_MIPMAP, 1));
    // A quad whose texture coordinates reach the picture's edges exactly, as a sky box
    // face does, magnified so that the edge texels are filtered.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // With both matrices at identity, the corners at -1 and 1 make the quad fill the viewport, so
    // the window's edge pixels sample the picture's edge texels.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glColor4f(1, 1, 1, 1);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(-1, -1);
    glTexCoord2f(1, 0);
    glVertex2f(1, -1);
    glTexCoord2f(1, 1);
    glVertex2f(1, 1);
    glTexCoord2f(0, 1);
    glVertex2f(-1, 1);
    glEnd();
    // Samples two bottom corners and the middle of the left and top edges. If filtering mixed in
    // the border colour, black by default, white would drop to as little as half its brightness
    // here, well under 245.
    for (const auto& [x, y] :
         {std::pair{0, 0}, {kWidth - 1, 0}, {0, kHeight / 2}, {kWidth / 2, kHeight - 1}}) {
        const Rgb rgb = Pixel(x, y);
        EXPECT_GT(rgb.r, 245) << "edge pixel " << x << "," << y << " is darkened by the border";
    }
}

TEST_F(TextureManagerTest, ModeThreeMakesAnEmptyNameAndStillSucceeds) {
    WriteFileBytes("data/textures/pic.jpg", EncodeJpeg(Quadrants(32, 32), JpegKind::Colour));
    WriteFileBytes("data/textures/pic.tga", EncodeTga(Quadrants(8, 8), 24));
    WriteFileBytes("data/textures/pic.bmp", EncodeBmp(Quadrants(8, 8)));
    // Each loader gets its own slot from 20 up, so a name left by the previous case cannot satisfy
    // the check.
    int slot = 20;
    for (const char* path :
         {"data\\textures\\pic.jpg", "data\\textures\\pic.tga", "data\\textures\\pic.bmp"}) {
        SCOPED_TRACE(path);
        // Mode 3 is none of the three named modes. The loaders still generate a name and return 1,
        // but the line reporting a created texture is not written.
        EXPECT_EQ(1, texManager.LoadTexture(path, slot, 3, 0));
        EXPECT_NE(0u, texManager.textures[slot]);
        EXPECT_EQ(std::string::npos, Lines().back().find("Created Texture"));
        ++slot;
    }
    for (const std::string& line : Lines())
        EXPECT_EQ(std::string::npos, line.find("Created Texture"));
}

TEST_F(TextureManagerTest, DeleteTexturesReportsAHundredAndFreesTheNames) {
    WriteFileBytes("data/textures/pic.tga", EncodeTga(Quadrants(8, 8), 24));
    ASSERT_EQ(1, texManager.LoadTexture("data\\textures\\pic.tga", 0, TEX_LINEAR, 0));
    // The name is copied out first, so the check after the deletion does not depend on what the
    // slot then holds.
    const GLuint name = texManager.textures[0];
    ASSERT_TRUE(glIsTexture(name));
    texManager.DeleteTextures();
    // The number is the same 100 although a single slot was filled: it does not count the textures
    // that existed.
    EXPECT_EQ("TEXM: Deleting Textures [100]", Lines().back());
    EXPECT_FALSE(glIsTexture(name));

    // Without a context the line is written and nothing reaches OpenGL.
    window.hRC = nullptr;
    texManager.DeleteTextures();
    EXPECT_EQ("TEXM: Deleting Textures [100]", Lines().back());
}

TEST_F(TextureManagerTest, TexGenModesAndSwitch) {
    // The order matters: mode 3 sets no generation mode, so it shows the sphere map left by the
    // case before it. Switching generation off in between does not reset the mode.
    struct Case {
        int mode;
        GLint expected;
    } cases[] = {{0, GL_EYE_LINEAR}, {1, GL_OBJECT_LINEAR}, {2, GL_SPHERE_MAP}, {3, GL_SPHERE_MAP}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Switched off first, so that the enabled flags checked below can come only from the
        // TexGenOn call.
        texManager.TexGenOff();
        texManager.TexGenOn(c.mode);
        GLint s = 0, t = 0;
        glGetTexGeniv(GL_S, GL_TEXTURE_GEN_MODE, &s);
        glGetTexGeniv(GL_T, GL_TEXTURE_GEN_MODE, &t);
        EXPECT_EQ(c.expected, s) << "mode 3 keeps the mode set before";
        EXPECT_EQ(c.expected, t);
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_GEN_S));
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_GEN_T));
    }
    texManager.TexGenOff();
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_S));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_T));
}

namespace {

// gluBuild2DMipmaps scales pictures whose sides are not powers of two and reads up to
// a row past their end; found by fuzzing as a crash on a 16 x 40 BMP (its header kept
// below). The pictures must load whole, their corners where they belong. (The reading
// past the end shows under valgrind or at a guard page; GLU is not instrumented.)
TEST_F(TextureManagerTest, MipmapsOfPicturesWhoseSidesAreNotPowersOfTwo) {
    std::vector<unsigned char> fuzzFinding(275, 0);
    const unsigned char header[] = {
        0x42, 0x4d, 0x34, 0x03, 0, 0,    0, 0,    0, 0, 0x36, 0, 0, 0,    0x28, 0, 0, 0,    0x10, 0,    0,
        0,    0x28, 0,    0,    0, 0x01, 0, 0x01, 0, 0, 0,    0, 0, 0x03, 0x01, 0, 0, 0xf8, 0xff, 0xff, 0xff};
    std::copy(std::begin(header), std::end(header), fuzzFinding.begin());
    struct Case {
        const char* name;
        const char* file;
        std::vector<unsigned char> bytes;
        // When false, the test asks only that level 0 has a size; the corner colours are not
        // compared.
        bool quadrants; // the picture is Quadrants(...)
    } cases[] = {
        {"1-bit BMP 16 x 40 (fuzz finding)", "pic.bmp", fuzzFinding, false},
        {"BMP 16 x 40", "pic.bmp", EncodeBmp(Quadrants(16, 40)), true},
        {"JPEG 48 x 80", "pic.jpg", EncodeJpeg(Quadrants(48, 80), JpegKind::Colour), true},
        {"32-bit TGA 24 x 20", "pic.tga", EncodeTga(Quadrants(24, 20), 32), true},
        {"24-bit TGA 5 x 3", "pic.tga", EncodeTga(Quadrants(5, 3), 24), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileBytes(std::string("data/textures/") + c.file, c.bytes);
        const std::string path = std::string("data\\textures\\") + c.file;
        // Mipmap mode is what leads into the scaling; slot 0 keeps loading steps out of it.
        ASSERT_EQ(1, texManager.LoadTexture(path.c_str(), 0, TEX_MIPMAP, 1));
        int width = 0, height = 0;
        // Called for the sides alone. Level 0 may have been scaled to other sides than the file's,
        // so the corners are looked up by what the texture reports.
        TextureRgb(texManager.textures[0], width, height);
        EXPECT_GT(width, 0);
        EXPECT_GT(height, 0);
        if (c.quadrants) {
            auto pixel = [&](int x, int y) { return TexturePixel(0, x, y); };
            ExpectUpright(kRed, kWhite, pixel, width, height);
        }
        glDeleteTextures(1, &texManager.textures[0]);
        texManager.textures[0] = 0;
    }
}

} // namespace
