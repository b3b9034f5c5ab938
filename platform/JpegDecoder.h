// JPEG decoding for the texture loaders, on libjpeg-turbo. A picture comes out as
// three bytes per pixel, rows without padding: B, G, R with the top row first, or
// R, G, B with the bottom row first (the rows a texture takes, written so by the
// library without a second pass); grey pictures arrive as three equal bytes per pixel. Every failure (missing
// file, truncated or corrupt data, an unsupported stream, a size that cannot be held) is a false result: the
// library's errors come back through longjmp, and nothing here writes to the console or ends the process.
// Running out of memory, here or inside the library, is std::bad_alloc, as everywhere in the program. Any
// thread; no state.
//
// A picture is refused from its header, before anything of its size is allocated,
// when a side exceeds `maxSide`, its buffer exceeds kMaxPictureBytes, the file is too
// short to hold the blocks its header claims (Huffman coding spends at least one bit
// per 8 x 8 block), or its data is arithmetic-coded (which has no such bound). Decoding stops at the first
// warning that loses picture data; see JpegDecoder.cpp for which warnings those are.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/PictureLimits.h"

struct JpegPicture {
    unsigned width = 0;
    unsigned height = 0;
    int fileChannels = 0;              // colour channels stored in the file (1, 3, 4, ...)
    std::vector<unsigned char> pixels; // width x height x 3 bytes
};

// Memory the library may hold for one picture (its whole-image coefficient buffers of
// progressive and multi-scan files): enough for a progressive 4096 x 4096 colour file.
constexpr long kJpegLibraryMemory = 256L << 20;
// Scans a file may hold; encoders write a few dozen at most, and every scan of a
// progressive file costs a pass over the whole picture.
constexpr int kJpegMaxScans = 100;

// The order of a decoded picture's rows and of the bytes in its pixels.
enum class JpegLayout { TopDownBgr, BottomUpRgb };

// Decodes the file at `path` (a native path). On failure `picture` holds no pixels.
bool DecodeJpegFile(const char* path, JpegPicture& picture, unsigned maxSide,
                    JpegLayout layout = JpegLayout::TopDownBgr);
// The size of the picture in the file at `path` (a native path), read from its header
// alone, with the same checks: false for every header DecodeJpegFile refuses. The data
// after the header is not read, so a true answer does not promise a picture.
bool ReadJpegSize(const char* path, unsigned maxSide, unsigned& width, unsigned& height);
