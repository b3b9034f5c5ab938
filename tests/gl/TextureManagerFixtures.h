// Picture files made by the tests (JPEG in several kinds, TGA, BMP) and a fixture with
// a texture manager on an offscreen context in a scratch working directory.
#pragma once

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <string>
#include <vector>

#include "app/Log.h"
#include "app/WindowGL.h"
#include "resources/TextureManager.h"
#include "tests/support/TestSupport.h"

// A picture as R, G, B bytes, top row first.
struct TestPicture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* At(int x, int yFromTop) const { return &rgb[(yFromTop * width + x) * 3]; }
};

// Four solid quadrants: top-left red, top-right green, bottom-left blue, bottom-right
// white. With sides that are multiples of 32, JPEG blocks never straddle two colours.
TestPicture Quadrants(int width, int height);
// One solid colour.
TestPicture Solid(int width, int height, unsigned char r, unsigned char g, unsigned char b);

// Colour files use the standard Huffman tables unless Optimised; Arithmetic codes the
// entropy data arithmetically; Restarts puts a restart marker after every MCU.
enum class JpegKind { Colour, Grey, Cmyk, Progressive, Optimised, Arithmetic, Restarts, ArithmeticRestarts };
std::vector<unsigned char> EncodeJpeg(const TestPicture& picture, JpegKind kind);
// A grey progressive file that sends every AC coefficient in a scan of its own: 64
// scans, or 128 with a first pass at half precision and a refinement pass.
std::vector<unsigned char> EncodeJpegScans(const TestPicture& picture, bool refine);
// The file without its Huffman table segments, as motion-JPEG frames are stored.
std::vector<unsigned char> WithoutHuffmanTables(const std::vector<unsigned char>& jpeg);
// The file with stray bytes between its first segment and the next marker.
std::vector<unsigned char> WithExtraneousBytes(const std::vector<unsigned char>& jpeg);
// The file with its entropy-coded data cut after `keep` bytes and closed with EOI.
std::vector<unsigned char> WithDataCutShort(const std::vector<unsigned char>& jpeg, size_t keep);
// An uncompressed TGA; rows bottom first unless `topLeft` (descriptor bit 5 set).
std::vector<unsigned char> EncodeTga(const TestPicture& picture, int bitsPerPixel, bool topLeft = false,
                                     unsigned char alpha = 255);
// A 24-bit bottom-up BMP.
std::vector<unsigned char> EncodeBmp(const TestPicture& picture);
// An 8-bit BMP of `indices` (width x height palette indices, top row first) with a
// grey palette, uncompressed or run-length coded (RLE8), bottom-up.
std::vector<unsigned char> EncodeBmpIndexed(int width, int height, const std::vector<unsigned char>& indices,
                                            bool rle);
// A BMP file header and 40-byte info header alone, claiming the given picture.
std::vector<unsigned char> BmpHeaderOnly(int width, int height, int bitsPerPixel, unsigned compression);

void MakeDataFolders();

// A colour within the tolerance of a quality-100 JPEG of solid blocks.
::testing::AssertionResult Near(const std::vector<int>& got, std::vector<int> want, int tolerance = 4);

// How many texture objects exist among the first 1000 names.
int LiveTextures();

// Level 0 of a texture as R, G, B bytes, bottom row (t = 0) first.
std::vector<unsigned char> TextureRgb(GLuint name, int& width, int& height);

class TextureManagerTest : public GLTest {
  protected:
    void SetUp() override;
    void TearDown() override;
    // The log lines written since SetUp (the start banner left out).
    std::vector<std::string> Lines();
    // The texture of `slot` sampled at texture pixel (x, row from the bottom).
    std::vector<int> TexturePixel(int slot, int x, int rowFromBottom);

    ScratchDirectory scratch;
    Log log;
    WindowGL window;
    TextureManager texManager;
    int swaps = 0;
    size_t bannerLines = 0;
};
