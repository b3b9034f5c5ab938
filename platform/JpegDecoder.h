// JPEG decoding for the texture loaders, on libjpeg-turbo. A picture comes out as
// three bytes per pixel in the order B, G, R, rows without padding, the top row first;
// grey pictures arrive as three equal bytes per pixel. Every failure (missing file,
// truncated or corrupt data, an unsupported stream, a size that cannot be held in
// memory) is a false result: the library's errors come back through longjmp, and
// nothing here writes to the console or ends the process. Any thread; no state.
#pragma once

#include <cstddef>

struct JpegPicture {
    unsigned width = 0;
    unsigned height = 0;
    int fileChannels = 0;            // colour channels stored in the file (1, 3, 4, ...)
    unsigned char* pixels = nullptr; // width x height x 3 bytes, released with std::free
};

// The largest pixel buffer a loader accepts (width x height x channels bytes): sizes
// beyond it are refused before anything is allocated.
constexpr size_t kMaxPictureBytes = 0x7FFFFFFF;

// Whether width x height x channels bytes stays within kMaxPictureBytes (no overflow).
bool PictureSizeFits(unsigned long long width, unsigned long long height, unsigned long long channels);

// Decodes the file at `path` (a native path). On failure `picture` holds no pixels.
bool DecodeJpegFile(const char* path, JpegPicture& picture);
