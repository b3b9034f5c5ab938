// Fixture files for the loader tests, written with libjpeg-turbo and by hand.
#include "tests/gl/TextureManagerFixtures.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include <jpeglib.h>

TestPicture Quadrants(int width, int height) {
    TestPicture picture{width, height, std::vector<unsigned char>(static_cast<size_t>(width) * height * 3)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned char* p = &picture.rgb[(y * width + x) * 3];
            const bool top = y < height / 2, left = x < width / 2;
            const unsigned char colour[3] = {
                static_cast<unsigned char>((top && left) || (!top && !left) ? 255 : 0),
                static_cast<unsigned char>((top && !left) || (!top && !left) ? 255 : 0),
                static_cast<unsigned char>(!top ? 255 : 0)};
            std::memcpy(p, colour, 3);
        }
    return picture;
}

TestPicture Solid(int width, int height, unsigned char r, unsigned char g, unsigned char b) {
    TestPicture picture{width, height, {}};
    for (int i = 0; i < width * height; ++i)
        picture.rgb.insert(picture.rgb.end(), {r, g, b});
    return picture;
}

std::vector<unsigned char> EncodeJpeg(const TestPicture& picture, JpegKind kind) {
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* memory = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &memory, &size);
    info.image_width = picture.width;
    info.image_height = picture.height;
    std::vector<unsigned char> row;
    if (kind == JpegKind::Grey) {
        info.input_components = 1;
        info.in_color_space = JCS_GRAYSCALE;
    } else if (kind == JpegKind::Cmyk) {
        info.input_components = 4;
        info.in_color_space = JCS_CMYK;
    } else {
        info.input_components = 3;
        info.in_color_space = JCS_RGB;
    }
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    if (kind == JpegKind::Progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        const unsigned char* source = picture.At(0, info.next_scanline);
        row.clear();
        for (int x = 0; x < picture.width; ++x, source += 3) {
            if (kind == JpegKind::Grey)
                row.push_back(source[0]);
            else if (kind == JpegKind::Cmyk) // Adobe-style inverted CMYK with K = 255 (no black)
                row.insert(row.end(), {source[0], source[1], source[2], 255});
            else
                row.insert(row.end(), source, source + 3);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<unsigned char> bytes(memory, memory + size);
    jpeg_destroy_compress(&info);
    std::free(memory);
    return bytes;
}

std::vector<unsigned char> EncodeTga(const TestPicture& picture, int bitsPerPixel, bool topLeft,
                                     unsigned char alpha) {
    std::vector<unsigned char> bytes = {0,
                                        0,
                                        2,
                                        0,
                                        0,
                                        0,
                                        0,
                                        0,
                                        0,
                                        0,
                                        0,
                                        0,
                                        static_cast<unsigned char>(picture.width & 0xFF),
                                        static_cast<unsigned char>(picture.width >> 8),
                                        static_cast<unsigned char>(picture.height & 0xFF),
                                        static_cast<unsigned char>(picture.height >> 8),
                                        static_cast<unsigned char>(bitsPerPixel),
                                        static_cast<unsigned char>(topLeft ? 0x20 : 0)};
    for (int row = 0; row < picture.height; ++row) {
        const int y = topLeft ? row : picture.height - 1 - row;
        for (int x = 0; x < picture.width; ++x) {
            const unsigned char* p = picture.At(x, y);
            bytes.insert(bytes.end(), {p[2], p[1], p[0]});
            if (bitsPerPixel == 32)
                bytes.push_back(alpha);
        }
    }
    return bytes;
}

std::vector<unsigned char> EncodeBmp(const TestPicture& picture) {
    const int rowBytes = (picture.width * 3 + 3) & ~3;
    const unsigned dataSize = static_cast<unsigned>(rowBytes * picture.height);
    std::vector<unsigned char> bytes(54 + dataSize, 0);
    auto put32 = [&](size_t at, unsigned value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, 54 + dataSize);
    put32(10, 54);
    put32(14, 40);
    put32(18, picture.width);
    put32(22, picture.height);
    bytes[26] = 1;
    bytes[28] = 24;
    put32(34, dataSize);
    for (int row = 0; row < picture.height; ++row)
        for (int x = 0; x < picture.width; ++x) {
            const unsigned char* p = picture.At(x, picture.height - 1 - row);
            unsigned char* q = &bytes[54 + row * rowBytes + x * 3];
            q[0] = p[2];
            q[1] = p[1];
            q[2] = p[0];
        }
    return bytes;
}

void MakeDataFolders() {
    ::mkdir("data", 0777);
    ::mkdir("data/textures", 0777);
    ::mkdir("data/music", 0777);
}

std::vector<unsigned char> TextureRgb(GLuint name, int& width, int& height) {
    glBindTexture(GL_TEXTURE_2D, name);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (!rgb.empty())
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

void TextureManagerTest::SetUp() {
    GLTest::SetUp();
    log.Start();
    bannerLines = ReadLogLines().size();
    window.hDC = &context;
    window.hRC = &context; // a context is current
    window.width = kWidth;
    window.height = kHeight;
    manager.log = &log;
    manager.window = &window;
    context.onSwap = [this] { ++swaps; };
    MakeDataFolders();
}

void TextureManagerTest::TearDown() {
    context.onSwap = nullptr;
    GLTest::TearDown();
}

std::vector<std::string> TextureManagerTest::Lines() {
    std::vector<std::string> lines = ReadLogLines();
    lines.erase(lines.begin(), lines.begin() + static_cast<long>(std::min(bannerLines, lines.size())));
    return lines;
}

std::vector<int> TextureManagerTest::TexturePixel(int slot, int x, int rowFromBottom) {
    int width = 0, height = 0;
    const std::vector<unsigned char> rgb = TextureRgb(manager.textures[slot], width, height);
    if (x >= width || rowFromBottom >= height)
        return {};
    const unsigned char* p = &rgb[(static_cast<size_t>(rowFromBottom) * width + x) * 3];
    return {p[0], p[1], p[2]};
}
