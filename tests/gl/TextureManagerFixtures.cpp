// Fixture files for the loader tests, written with libjpeg-turbo and by hand.
#include "tests/gl/TextureManagerFixtures.h"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>

#include "tools/common/JpegMemoryWriter.h"

// Integer halves set the split, so with odd sides the middle row and column fall to the bottom and
// right quadrants: a 5 x 3 picture has two left columns and one top row.
TestPicture Quadrants(int width, int height) {
    TestPicture picture{width, height, std::vector<unsigned char>(static_cast<size_t>(width) * height * 3)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned char* p = &picture.rgb[(y * width + x) * 3];
            const bool top = y < height / 2, left = x < width / 2;
            // Red is lit in the top-left and bottom-right, green in the right half, blue in the
            // bottom half. All three overlap in the bottom-right, which makes it white.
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

// Hands libjpeg a scan script instead of its default one. An entry holds the component count, the
// component index, the first and last coefficient, then the bit position reached before this scan
// (0 for a first pass) and the one it reaches.
std::vector<unsigned char> EncodeJpegScans(const TestPicture& picture, bool refine) {
    std::vector<jpeg_scan_info> scans;
    const int firstShift = refine ? 1 : 0;
    // Progressive JPEG does not allow the DC coefficient to share a scan with AC coefficients, so
    // coefficient 0 gets its own entry before the loop over 1 to 63.
    scans.push_back({1, {0}, 0, 0, 0, firstShift});
    for (int k = 1; k < 64; ++k)
        scans.push_back({1, {0}, k, k, 0, firstShift});
    if (refine) {
        // The first pass left out the lowest bit of each coefficient (shift 1). These entries go
        // from bit 1 to bit 0 and supply it, which doubles 1 + 63 scans to 128.
        scans.push_back({1, {0}, 0, 0, 1, 0});
        for (int k = 1; k < 64; ++k)
            scans.push_back({1, {0}, k, k, 1, 0});
    }
    return EncodeJpegInMemory(
        JpegImageFormat{picture.width, picture.height, 1, JCS_GRAYSCALE},
        [&](jpeg_compress_struct& info) {
            // libjpeg keeps this pointer and does not copy the script, so `scans` must live until
            // the encoding call returns.
            info.scan_info = scans.data();
            info.num_scans = static_cast<int>(scans.size());
        },
        [&](int row, unsigned char* samples) {
            // Grey is the red channel alone, with no weighting: the red and white quadrants become
            // 255, the green and blue ones 0.
            for (int x = 0; x < picture.width; ++x)
                samples[x] = picture.At(x, row)[0];
        });
}

std::vector<unsigned char> EncodeJpeg(const TestPicture& picture, JpegKind kind) {
    // The component count here must match the number of bytes the row callback below writes for a
    // pixel: 3 by default, 1 for Grey, 4 for Cmyk.
    JpegImageFormat file{picture.width, picture.height, 3, JCS_RGB};
    if (kind == JpegKind::Grey)
        file = {picture.width, picture.height, 1, JCS_GRAYSCALE};
    else if (kind == JpegKind::Cmyk)
        file = {picture.width, picture.height, 4, JCS_CMYK};
    return EncodeJpegInMemory(
        file,
        [&](jpeg_compress_struct& info) {
            // Quality 100 brings every quantiser step down to 1, so solid blocks come back within
            // the few levels that Near tolerates.
            jpeg_set_quality(&info, 100, TRUE);
            if (kind == JpegKind::Progressive)
                jpeg_simple_progression(&info);
            if (kind == JpegKind::Optimised)
                info.optimize_coding = TRUE;
            // The tests for coding and for restarts are independent, so ArithmeticRestarts passes
            // both this one and the next.
            if (kind == JpegKind::Arithmetic || kind == JpegKind::ArithmeticRestarts)
                info.arith_code = TRUE;
            if (kind == JpegKind::Restarts || kind == JpegKind::ArithmeticRestarts)
                info.restart_interval = 1;
        },
        [&](int row, unsigned char* samples) {
            // `source` moves three bytes a pixel for every kind, while `samples` moves by the
            // component count of the file being written.
            const unsigned char* source = picture.At(0, row);
            for (int x = 0; x < picture.width; ++x, source += 3) {
                if (kind == JpegKind::Grey) {
                    *samples++ = source[0];
                } else if (kind == JpegKind::Cmyk) { // Adobe-style inverted CMYK with K = 255 (no black)
                    *samples++ = source[0];
                    *samples++ = source[1];
                    *samples++ = source[2];
                    *samples++ = 255;
                } else {
                    *samples++ = source[0];
                    *samples++ = source[1];
                    *samples++ = source[2];
                }
            }
        });
}

std::vector<unsigned char> WithoutHuffmanTables(const std::vector<unsigned char>& jpeg) {
    std::vector<unsigned char> bytes = jpeg;
    // A result of 0 means no such segment is left, as offset 0 holds the start-of-image marker.
    // The stored length counts its own two bytes but not the marker's, hence the extra 2: a length
    // of 31 erases 33 bytes. The search starts over after each erase because the offsets have
    // shifted.
    for (size_t at; (at = FindJpegSegment(bytes, 0xC4)) != 0;)
        bytes.erase(bytes.begin() + at, bytes.begin() + at + 2 + (bytes[at + 2] << 8 | bytes[at + 3]));
    return bytes;
}

std::vector<unsigned char> WithExtraneousBytes(const std::vector<unsigned char>& jpeg) {
    std::vector<unsigned char> bytes = jpeg;
    // Two bytes of start-of-image, two of marker, then the length at bytes 4 and 5. An APP0
    // segment of length 16 puts `next` at 20. None of the inserted bytes is 0xFF, so they cannot
    // be taken for the start of a marker.
    const size_t next = 2 + 2 + (bytes[4] << 8 | bytes[5]); // after the first segment (APP0)
    bytes.insert(bytes.begin() + next, {0x12, 0x34, 0x56});
    return bytes;
}

std::vector<unsigned char> WithDataCutShort(const std::vector<unsigned char>& jpeg, size_t keep) {
    std::vector<unsigned char> bytes = jpeg;
    // Keeps the scan header whole and cuts behind it. With three components that header has length
    // 12, so `keep` = 16 leaves 30 bytes from the marker on. A file without a scan comes back
    // unchanged.
    if (const size_t at = FindJpegSegment(bytes, 0xDA)) {
        bytes.resize(at + 2 + (bytes[at + 2] << 8 | bytes[at + 3]) + keep);
        bytes.insert(bytes.end(), {0xFF, 0xD9});
    }
    return bytes;
}

std::vector<unsigned char> EncodeTga(const TestPicture& picture, int bitsPerPixel, bool topLeft,
                                     unsigned char alpha) {
    // Sides are stored low byte first at offsets 12 to 15 (300 becomes 44, 1), the depth at 16 and
    // the descriptor at 17. The tests patch these bytes by offset, so the layout must stay as it
    // is.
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
        // `row` counts in file order and `y` from the picture's top: at height 32, bottom first,
        // file row 0 takes y = 31.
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
    // BMP rows are padded to a multiple of four bytes: 30 pixels take 90 bytes, stored as 92.
    const int rowBytes = (picture.width * 3 + 3) & ~3;
    const unsigned dataSize = static_cast<unsigned>(rowBytes * picture.height);
    // Filling with zeros also settles what is not written below: the row padding and the
    // compression field, where 0 means uncompressed.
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
            // File row 0 is the picture's bottom row, which a positive height in the header stands
            // for.
            const unsigned char* p = picture.At(x, picture.height - 1 - row);
            unsigned char* q = &bytes[54 + row * rowBytes + x * 3];
            q[0] = p[2];
            q[1] = p[1];
            q[2] = p[0];
        }
    return bytes;
}

namespace {

void Put32(std::vector<unsigned char>& bytes, size_t at, unsigned value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

} // namespace

// A negative side passes through the unsigned conversion with its bits intact, so -4 is stored as
// FC FF FF FF and reads back as -4.
std::vector<unsigned char> BmpHeaderOnly(int width, int height, int bitsPerPixel, unsigned compression) {
    std::vector<unsigned char> bytes(54, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    Put32(bytes, 2, 54);
    Put32(bytes, 10, 54);
    Put32(bytes, 14, 40);
    Put32(bytes, 18, static_cast<unsigned>(width));
    Put32(bytes, 22, static_cast<unsigned>(height));
    bytes[26] = 1;
    bytes[28] = static_cast<unsigned char>(bitsPerPixel);
    Put32(bytes, 30, compression);
    return bytes;
}

std::vector<unsigned char> EncodeBmpIndexed(int width, int height, const std::vector<unsigned char>& indices,
                                            bool rle) {
    std::vector<unsigned char> bytes = BmpHeaderOnly(width, height, 8, rle ? 1 : 0);
    // The palette takes 256 x 4 = 1024 bytes, so the pixel data starts at 54 + 1024 = 1078. Entry
    // i is the grey level i, which makes an index its own brightness.
    for (int i = 0; i < 256; ++i)
        bytes.insert(bytes.end(), {static_cast<unsigned char>(i), static_cast<unsigned char>(i),
                                   static_cast<unsigned char>(i), 0});
    const unsigned offset = static_cast<unsigned>(bytes.size());
    for (int row = height - 1; row >= 0; --row) {
        const unsigned char* line = &indices[static_cast<size_t>(row) * width];
        if (!rle) {
            bytes.insert(bytes.end(), line, line + width);
            // The outer remainder keeps a full row from gaining four bytes: width 12 adds 0, width
            // 5 adds 3.
            bytes.resize(bytes.size() + ((4 - width % 4) % 4), 0);
            continue;
        }
        for (int x = 0; x < width;) {
            // A run has at least one pixel, since a count of 0 would introduce an escape code, and
            // at most 255, which is what a byte holds. A white row of 12 becomes 12, 255.
            int run = 1;
            while (x + run < width && run < 255 && line[x + run] == line[x])
                ++run;
            bytes.insert(bytes.end(), {static_cast<unsigned char>(run), line[x]});
            x += run;
        }
        bytes.insert(bytes.end(), {0, 0}); // end of line
    }
    if (rle)
        bytes.insert(bytes.end(), {0, 1}); // end of picture
    // The sizes are written last because the length of run-length data is known only now;
    // BmpHeaderOnly had put 54 in the first two fields.
    Put32(bytes, 2, static_cast<unsigned>(bytes.size()));
    Put32(bytes, 10, offset);
    Put32(bytes, 34, static_cast<unsigned>(bytes.size()) - offset);
    Put32(bytes, 46, 256);
    return bytes;
}

// Parents are made before children, relative to the working directory. Results are ignored, so a
// folder that already exists does not matter.
void MakeDataFolders() {
    ::mkdir("data", 0777);
    ::mkdir("data/textures", 0777);
    ::mkdir("data/music", 0777);
}

// Leaves the texture bound and the pack alignment at 1 for whatever the caller does next.
std::vector<unsigned char> TextureRgb(GLuint name, int& width, int& height) {
    glBindTexture(GL_TEXTURE_2D, name);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
    // The default alignment of 4 would pad rows: five pixels are 15 bytes but would be written as
    // 16, running past the end of the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // A name without an image reports sides of 0 and gives an empty result.
    if (!rgb.empty())
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

void TextureManagerTest::SetUp() {
    GLTest::SetUp();
    log.Start();
    // Counted right after the log starts, before the texture manager can write, so that Lines()
    // can drop exactly these lines.
    bannerLines = ReadLogLines().size();
    window.hDC = &context;
    window.hRC = &context; // a context is current
    window.width = kWidth;
    window.height = kHeight;
    texManager.log = &log;
    texManager.window = &window;
    context.onSwap = [this] { ++swaps; };
    MakeDataFolders();
}

void TextureManagerTest::TearDown() {
    // The callback captures the fixture, so it is taken away before the base class tears down.
    context.onSwap = nullptr;
    GLTest::TearDown();
}

// Reads the whole log again at each call, so a size taken earlier serves as the index of the first
// line written afterwards.
std::vector<std::string> TextureManagerTest::Lines() {
    std::vector<std::string> lines = ReadLogLines();
    // The minimum keeps the erase inside the vector if the log holds fewer lines than were counted
    // at the start.
    lines.erase(lines.begin(), lines.begin() + static_cast<long>(std::min(bannerLines, lines.size())));
    return lines;
}

::testing::AssertionResult Near(const std::vector<int>& got, std::vector<int> want, int tolerance) {
    // TexturePixel answers an empty vector for a place outside the texture, which must become a
    // failure before the channels are indexed.
    if (got.size() != 3)
        return ::testing::AssertionFailure() << "no pixel";
    // Channels are judged one by one and the limit counts as near: with a tolerance of 4, 251
    // passes for 255 and 250 does not.
    for (int i = 0; i < 3; ++i)
        if (std::abs(got[i] - want[i]) > tolerance)
            return ::testing::AssertionFailure()
                   << "got (" << got[0] << ", " << got[1] << ", " << got[2] << "), want (" << want[0] << ", "
                   << want[1] << ", " << want[2] << ")";
    return ::testing::AssertionSuccess();
}

int LiveTextures() {
    int live = 0;
    // glIsTexture is false for a name that was generated but never bound, so such names are not
    // counted.
    for (GLuint name = 1; name <= 1000; ++name)
        live += glIsTexture(name) ? 1 : 0;
    return live;
}

// Fetches the whole of level 0 for one pixel and leaves the slot's texture bound. Coordinates
// beyond the texture give an empty vector; they are expected to be 0 or more.
std::vector<int> TextureManagerTest::TexturePixel(int slot, int x, int rowFromBottom) {
    int width = 0, height = 0;
    const std::vector<unsigned char> rgb = TextureRgb(texManager.textures[slot], width, height);
    if (x >= width || rowFromBottom >= height)
        return {};
    const unsigned char* p = &rgb[(static_cast<size_t>(rowFromBottom) * width + x) * 3];
    return {p[0], p[1], p[2]};
}
