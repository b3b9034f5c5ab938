// The mipmap levels made by the texture creation step against those gluBuild2DMipmaps
// makes from the same noise picture (every level, every byte within one unit), square
// and long pictures down to 1 x 1, three and four channels, with levels made ahead (as
// the catalogue's decoding thread makes them) and made on the spot; and the decoder's
// bottom-up R, G, B rows against its top-down B, G, R rows turned over.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <random>
#include <string>
#include <vector>

#include "platform/JpegDecoder.h"
#include "resources/MipmapChain.h"
#include "tests/gl/TextureManagerFixtures.h"

namespace {

std::vector<unsigned char> Noise(size_t bytes, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<unsigned char> pixels(bytes);
    for (unsigned char& byte : pixels)
        byte = static_cast<unsigned char>(random());
    return pixels;
}

// Every level of the bound texture's name, as `format` bytes.
std::vector<std::vector<unsigned char>> Levels(GLuint name, GLenum format, int channels) {
    std::vector<std::vector<unsigned char>> levels;
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (int level = 0;; ++level) {
        GLint width = 0, height = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &height);
        if (width == 0 || height == 0)
            break;
        levels.emplace_back(static_cast<size_t>(width) * height * channels);
        glGetTexImage(GL_TEXTURE_2D, level, format, GL_UNSIGNED_BYTE, levels.back().data());
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    return levels;
}

} // namespace

TEST_F(TextureManagerTest, MipmapLevelsAreGluBuild2DMipmapsLevelsWithinOneUnit) {
    struct Case {
        int width, height, channels;
    } cases[] = {{64, 64, 3}, {256, 32, 3}, {8, 128, 3}, {1, 16, 3}, {32, 32, 4}, {128, 2, 4}, {1, 1, 3}};
    for (const Case& c : cases) {
        for (bool ahead : {false, true}) {
            SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " x " +
                         std::to_string(c.channels) +
                         (ahead ? ", levels made ahead" : ", levels made on the spot"));
            const GLenum format = c.channels == 4 ? GL_RGBA : GL_RGB;
            const std::vector<unsigned char> pixels =
                Noise(static_cast<size_t>(c.width) * c.height * c.channels, c.width * 7 + c.height);

            GLuint glu = 0;
            glGenTextures(1, &glu);
            glBindTexture(GL_TEXTURE_2D, glu);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            gluBuild2DMipmaps(GL_TEXTURE_2D, c.channels, c.width, c.height, format, GL_UNSIGNED_BYTE,
                              pixels.data());
            glPixelStorei(GL_UNPACK_ALIGNMENT, 4);

            MipmapChain levels;
            if (ahead) {
                ASSERT_TRUE(levels.Build(pixels.data(), c.width, c.height, c.channels));
            }
            texManager.CreateTexture(10, TEX_MIPMAP, 0, c.width, c.height, c.channels, format, pixels.data(),
                                     ahead ? &levels : nullptr);

            const auto expected = Levels(glu, format, c.channels);
            const auto made = Levels(texManager.textures[10], format, c.channels);
            ASSERT_EQ(expected.size(), made.size()) << "levels down to 1 x 1";
            for (size_t level = 0; level < expected.size(); ++level) {
                ASSERT_EQ(expected[level].size(), made[level].size()) << "level " << level;
                int worst = 0;
                for (size_t i = 0; i < made[level].size(); ++i)
                    worst = std::max(worst, std::abs(made[level][i] - expected[level][i]));
                EXPECT_LE(worst, 1) << "level " << level;
            }
            glDeleteTextures(1, &glu);
            glDeleteTextures(1, &texManager.textures[10]);
            texManager.textures[10] = 0;
        }
    }
}

// The loader's rows: R, G, B with the bottom row first, written so by the library,
// are the top-down B, G, R rows turned over, byte for byte, for every kind of file.
TEST_F(TextureManagerTest, JpegDecoderWritesBottomUpRgbRowsDirectly) {
    for (JpegKind kind : {JpegKind::Colour, JpegKind::Grey, JpegKind::Cmyk, JpegKind::Progressive}) {
        SCOPED_TRACE(static_cast<int>(kind));
        WriteFileBytes("data/textures/pic.jpg", EncodeJpeg(Quadrants(40, 24), kind));
        JpegPicture topDown, bottomUp;
        ASSERT_TRUE(DecodeJpegFile("data/textures/pic.jpg", topDown, texManager.MaxTextureSide()));
        ASSERT_TRUE(DecodeJpegFile("data/textures/pic.jpg", bottomUp, texManager.MaxTextureSide(),
                                   JpegLayout::BottomUpRgb));
        ASSERT_EQ(topDown.width, bottomUp.width);
        ASSERT_EQ(topDown.height, bottomUp.height);
        const size_t row = static_cast<size_t>(topDown.width) * 3;
        for (unsigned y = 0; y < topDown.height; ++y)
            for (size_t x = 0; x < row; x += 3) {
                const unsigned char* bgr = topDown.pixels.data() + y * row + x;
                const unsigned char* rgb = bottomUp.pixels.data() + (topDown.height - 1 - y) * row + x;
                ASSERT_TRUE(bgr[0] == rgb[2] && bgr[1] == rgb[1] && bgr[2] == rgb[0])
                    << "row " << y << ", pixel " << x / 3;
            }
    }
}
