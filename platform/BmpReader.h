// The DIB (BMP) reader of the texture loaders. Our own code reads and checks the
// file's header first (signature, header size, dimensions against the loaders' limits,
// bits per pixel, compression, and for uncompressed pictures the file's length against
// the rows it claims); only a header that passes reaches SDL's BMP loader, which
// allocates the picture. Any picture SDL reads comes out as R, G, B bytes per pixel,
// rows without padding, bottom row first (the row order of a bottom-up BMP file).
// Any thread; nothing shown to the user. Running out of memory in our own code is
// std::bad_alloc; inside SDL it is a picture SDL could not read (SDL reports a failed
// allocation and a size it refuses alike).
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

struct DibImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels; // width x height x 3 bytes
};

// What the header says, as far as the checks need it.
struct BmpHeader {
    long long width = 0;
    long long height = 0; // negative for a top-down file
    int bitsPerPixel = 0;
    unsigned compression = 0;
    unsigned headerBytes = 0; // file header and DIB header
};

// Parses the first bytes of a BMP file; false when they are not a BMP header SDL reads.
bool ParseBmpHeader(const unsigned char* bytes, size_t count, BmpHeader& header);

// Whether a file of `fileBytes` bytes with that header may be handed to SDL: both sides
// within `maxSide` and the loaders' buffer limit, and the picture's rows inside the
// file (uncompressed rows whole, run-length coded rows written out run by run).
bool BmpHeaderAcceptable(const BmpHeader& header, unsigned long long fileBytes, unsigned maxSide);

// Reads the BMP file at `path` (a native path); nothing when its header is refused or
// it cannot be read or converted.
std::unique_ptr<DibImage> ReadDibImage(const char* path, unsigned maxSide);
