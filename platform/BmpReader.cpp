// BmpReader: the header check of our own, then SDL_LoadBMP; the surface is converted
// to packed 24-bit RGB and its rows are copied bottom row first. SDL needs no
// initialised subsystem for this.
#include "platform/BmpReader.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include <SDL.h>

#include "platform/FileHandle.h"
#include "platform/FileSystem.h"
#include "platform/PictureLimits.h"

namespace {

constexpr size_t kFileHeaderBytes = 14;
constexpr unsigned kCoreHeaderBytes = 12; // OS/2 1.x: 16-bit sides
constexpr unsigned kInfoHeaderBytes = 40; // Windows 3 and every later version
constexpr size_t kLongestHeaderPrefix = kFileHeaderBytes + kInfoHeaderBytes;

// Compression codes SDL reads.
constexpr unsigned kUncompressed = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3;

// The converted picture, freed on every way out.
using SurfaceHandle = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

unsigned ReadU16(const unsigned char* p) {
    return p[0] | p[1] << 8;
}
unsigned long ReadU32(const unsigned char* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<unsigned long>(p[3]) << 24;
}
long long ReadS32(const unsigned char* p) {
    return static_cast<int32_t>(static_cast<uint32_t>(ReadU32(p)));
}

} // namespace

bool ParseBmpHeader(const unsigned char* bytes, size_t count, BmpHeader& header) {
    header = BmpHeader{};
    if (count < kFileHeaderBytes + 4 || bytes[0] != 'B' || bytes[1] != 'M')
        return false;
    const unsigned long dibBytes = ReadU32(bytes + kFileHeaderBytes);
    const unsigned char* dib = bytes + kFileHeaderBytes;
    if (dibBytes == kCoreHeaderBytes) {
        if (count < kFileHeaderBytes + kCoreHeaderBytes)
            return false;
        header.width = ReadU16(dib + 4);
        header.height = ReadU16(dib + 6);
        header.bitsPerPixel = static_cast<int>(ReadU16(dib + 10));
        header.compression = kUncompressed;
    } else if (dibBytes >= kInfoHeaderBytes && dibBytes <= 0xFFFF) {
        if (count < kFileHeaderBytes + kInfoHeaderBytes)
            return false;
        header.width = ReadS32(dib + 4);
        header.height = ReadS32(dib + 8);
        header.bitsPerPixel = static_cast<int>(ReadU16(dib + 14));
        header.compression = static_cast<unsigned>(ReadU32(dib + 16));
    } else {
        return false;
    }
    header.headerBytes = static_cast<unsigned>(kFileHeaderBytes + dibBytes);
    switch (header.bitsPerPixel) {
    case 1:
    case 2:
    case 4:
    case 8:
    case 15:
    case 16:
    case 24:
    case 32:
        break;
    default:
        return false;
    }
    switch (header.compression) {
    case kUncompressed:
    case kBitFields:
        return true;
    case kRle8:
        return header.bitsPerPixel == 8;
    case kRle4:
        return header.bitsPerPixel == 4;
    default:
        return false;
    }
}

bool BmpHeaderAcceptable(const BmpHeader& header, unsigned long long fileBytes, unsigned maxSide) {
    const long long height = header.height < 0 ? -header.height : header.height;
    // SDL holds the picture in a surface of up to four bytes per pixel before converting it.
    if (header.width <= 0 || !PictureFits(header.width, height, 4, maxSide))
        return false;
    if (header.headerBytes > fileBytes)
        return false;
    const unsigned long long available = fileBytes - header.headerBytes;
    const unsigned long long width = static_cast<unsigned long long>(header.width);
    if (header.compression == kRle8 || header.compression == kRle4) {
        // Every row written out takes a two-byte code per run of at most 255 pixels and
        // its two-byte end of line. Codes that skip rows or end the picture at once could
        // make a few bytes claim any size (a 1 KB file claiming 8192 x 8192 cost seconds
        // and a gigabyte), so files shorter than their rows written out are refused.
        const unsigned long long rowBytes = 2 * ((width + 254) / 255) + 2;
        return rowBytes * height <= available;
    }
    const unsigned long long rowBytes = (width * header.bitsPerPixel + 31) / 32 * 4;
    return rowBytes * height <= available;
}

std::unique_ptr<DibImage> ReadDibImage(const char* path, unsigned maxSide) {
    FileHandle file = OpenNativeFile(path, "rb");
    if (!file)
        return nullptr;
    unsigned char prefix[kLongestHeaderPrefix];
    const size_t count = std::fread(prefix, 1, sizeof prefix, file.get());
    long fileBytes = -1;
    if (std::fseek(file.get(), 0, SEEK_END) == 0)
        fileBytes = std::ftell(file.get());
    BmpHeader header;
    if (fileBytes < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0 || !ParseBmpHeader(prefix, count, header) ||
        !BmpHeaderAcceptable(header, static_cast<unsigned long long>(fileBytes), maxSide))
        return nullptr;

    // SDL reads the same open file that was checked; from here on it closes the file.
    SDL_RWops* stream = SDL_RWFromFP(file.get(), SDL_TRUE);
    if (!stream)
        return nullptr;
    file.Release();
    SDL_Surface* loaded = SDL_LoadBMP_RW(stream, 1);
    if (!loaded)
        return nullptr;
    const SurfaceHandle rgb(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0), SDL_FreeSurface);
    SDL_FreeSurface(loaded);
    if (!rgb || !PictureFits(rgb->w, rgb->h, 3, maxSide))
        return nullptr;

    auto image = std::make_unique<DibImage>();
    image->width = rgb->w;
    image->height = rgb->h;
    const size_t rowBytes = static_cast<size_t>(rgb->w) * 3;
    image->pixels.resize(rowBytes * rgb->h);
    if (SDL_LockSurface(rgb.get()) != 0)
        return nullptr;
    const unsigned char* source = static_cast<const unsigned char*>(rgb->pixels);
    for (int row = 0; row < rgb->h; ++row)
        std::memcpy(image->pixels.data() + rowBytes * row,
                    source + static_cast<size_t>(rgb->pitch) * (rgb->h - 1 - row), rowBytes);
    SDL_UnlockSurface(rgb.get());
    return image;
}
