// Texture manager: the JPEG and BMP loaders. Both decoders live in platform/; here the
// pictures are turned into the bottom-row-first R, G, B rows of the creation step.
// Each JPEG is held twice while it loads (decoded and final buffer); both are released
// before the loader returns, whatever the mode.
#include "resources/TextureManager.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "app/Log.h"
#include "platform/BmpReader.h"
#include "platform/FileSystem.h"
#include "platform/JpegDecoder.h"

// Only proves that the file can be opened before the reader sees it.
DibImage* TextureManager::OpenBMP(const char* path) {
    if (!path || !path[0])
        return nullptr;
    FILE* file = OpenFile(path, "rb");
    if (!file)
        return nullptr;
    std::fclose(file);
    return ReadDibImage(NativePath(path).c_str(), MaxTextureSide());
}

int TextureManager::LoadBMP(const char* path, int slot, int mode, int clamp) {
    log->Message("BMP:  Try to open '%s'", path);
    DibImage* image = OpenBMP(path);
    if (!image) {
        log->Message("BMP:  Failed to open '%s'", path);
        return 0;
    }
    log->Message("BMP:  Success to open '%s'", path);
    log->Message("BMP:  Specifications of '%s'", path);
    log->Message("      width = %i, height = %i", image->width, image->height);
    CreateTexture(slot, mode, clamp, image->width, image->height, 3, GL_RGB, image->pixels);
    delete[] image->pixels;
    delete image;
    return 1;
}

int TextureManager::DecodeJPG(const char* path, unsigned& width, unsigned& height, int& channels,
                              unsigned char*& pixels) {
    JpegPicture picture;
    const bool decoded = DecodeJpegFile(NativePath(path).c_str(), picture, MaxTextureSide());
    // Whatever the file holds, the decoder delivers three channels per pixel.
    width = decoded ? picture.width : 0;
    height = decoded ? picture.height : 0;
    channels = decoded ? 3 : 0;
    pixels = decoded ? picture.pixels : nullptr;
    return decoded ? 1 : 0;
}

int TextureManager::LoadJPG(const char* path, int slot, int mode, int clamp) {
    log->Message("JPG:  Try to open '%s'", path);
    unsigned width = 0, height = 0;
    int channels = 0;
    unsigned char* decoded = nullptr;
    if (!DecodeJPG(path, width, height, channels, decoded)) {
        log->Message("JPG:  Failed to open '%s'", path);
        return 0;
    }
    log->Message("JPG:  Success to open '%s'", path);
    log->Message("JPG:  Specifications of '%s'", path);
    log->Message("      width = %i, height = %i, channels = %i", static_cast<int>(width),
                 static_cast<int>(height), channels);

    const size_t rowBytes = static_cast<size_t>(channels) * width;
    unsigned char* final = static_cast<unsigned char*>(std::malloc(rowBytes * height));
    if (!final) {
        log->Message("TEXM: Failed to Create Final Buffer");
        std::free(decoded);
        return 0;
    }
    // Top row first from the decoder, bottom row first into the texture; B, G, R to R, G, B.
    for (unsigned row = 0; row < height; ++row) {
        const unsigned char* source = decoded + rowBytes * (height - 1 - row);
        unsigned char* target = final + rowBytes * row;
        for (size_t x = 0; x < rowBytes; x += 3) {
            target[x] = source[x + 2];
            target[x + 1] = source[x + 1];
            target[x + 2] = source[x];
        }
    }
    CreateTexture(slot, mode, clamp, static_cast<int>(width), static_cast<int>(height), channels, GL_RGB,
                  final);
    std::free(decoded);
    std::free(final);
    return 1;
}
