// Texture manager: the JPEG and BMP loaders. Both decoders live in platform/ and hand
// over the bottom-row-first R, G, B rows of the creation step: a JPEG is decoded into
// them directly (on the catalogue's decoding thread when it is the picture that thread
// has ready next), held once, and released before the loader returns, whatever the mode.
#include "resources/TextureManager.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "app/Log.h"
#include "platform/BmpReader.h"
#include "platform/FileSystem.h"
#include "platform/JpegDecoder.h"
#include "resources/MipmapChain.h"
#include "resources/PicturePrefetcher.h"

// Only proves that the file can be opened before the reader sees it.
DibImage* TextureManager::OpenBMP(const char* path) {
    if (!path || !path[0])
        return nullptr;
    if (!OpenFile(path, "rb")) // the handle closes the file again at once
        return nullptr;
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
    JpegPicture picture;
    MipmapChain levels;
    const bool decoded =
        prefetcher_ && prefetcher_->IsNext(path)
            ? prefetcher_->TakeNext(picture, levels)
            : DecodeJpegFile(NativePath(path).c_str(), picture, MaxTextureSide(), JpegLayout::BottomUpRgb);
    if (!decoded) {
        log->Message("JPG:  Failed to open '%s'", path);
        return 0;
    }
    // Whatever the file holds, the decoder delivers three channels per pixel.
    const int channels = 3;
    log->Message("JPG:  Success to open '%s'", path);
    log->Message("JPG:  Specifications of '%s'", path);
    log->Message("      width = %i, height = %i, channels = %i", static_cast<int>(picture.width),
                 static_cast<int>(picture.height), channels);
    CreateTexture(slot, mode, clamp, static_cast<int>(picture.width), static_cast<int>(picture.height),
                  channels, GL_RGB, picture.pixels, &levels);
    std::free(picture.pixels);
    return 1;
}
