// Texture manager: the JPEG and BMP loaders. Both decoders live in platform/ and hand
// over the bottom-row-first R, G, B rows of the creation step: a JPEG is decoded into
// them directly (on the catalogue's decoding thread when it is the picture that thread
// has ready next), held once, and released before the loader returns, whatever the mode.
// A loader that runs out of memory while reading writes its failure line and passes
// std::bad_alloc on; start-up turns it into its out-of-memory failure.
#include "resources/TextureManager.h"

#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "app/Log.h"
#include "platform/BmpReader.h"
#include "platform/FileSystem.h"
#include "platform/JpegDecoder.h"
#include "resources/MipmapChain.h"
#include "resources/PicturePrefetcher.h"

namespace {

// Runs a loader's read of its picture. Running out of memory there answers false with
// `outOfMemory` set: the loader writes its failure line, as for a damaged file, and
// then passes the failure on (the run, not only this picture, cannot go on).
template <typename Read> bool ReadPicture(Read read, bool& outOfMemory) {
    outOfMemory = false;
    try {
        return read();
    } catch (const std::bad_alloc&) {
        outOfMemory = true;
        return false;
    }
}

} // namespace

// Only proves that the file can be opened before the reader sees it.
std::unique_ptr<DibImage> TextureManager::OpenBMP(const char* path) {
    if (!path || !path[0])
        return nullptr;
    if (!OpenFile(path, "rb")) // the handle closes the file again at once
        return nullptr;
    return ReadDibImage(NativePath(path).c_str(), MaxTextureSide());
}

int TextureManager::LoadBMP(const char* path, int slot, int mode, int clamp) {
    log->Message("BMP:  Try to open '%s'", path);
    std::unique_ptr<DibImage> image;
    bool outOfMemory = false;
    if (!ReadPicture([&] { return (image = OpenBMP(path)) != nullptr; }, outOfMemory)) {
        log->Message("BMP:  Failed to open '%s'", path);
        if (outOfMemory)
            throw std::bad_alloc();
        return 0;
    }
    log->Message("BMP:  Success to open '%s'", path);
    log->Message("BMP:  Specifications of '%s'", path);
    log->Message("      width = %i, height = %i", image->width, image->height);
    CreateTexture(slot, mode, clamp, image->width, image->height, 3, GL_RGB, image->pixels.data());
    return 1;
}

int TextureManager::LoadJPG(const char* path, int slot, int mode, int clamp) {
    log->Message("JPG:  Try to open '%s'", path);
    JpegPicture picture;
    MipmapChain levels;
    bool outOfMemory = false;
    const bool decoded = ReadPicture(
        [&] {
            return prefetcher_ && prefetcher_->IsNext(path)
                       ? prefetcher_->TakeNext(picture, levels)
                       : DecodeJpegFile(NativePath(path).c_str(), picture, MaxTextureSide(),
                                        JpegLayout::BottomUpRgb);
        },
        outOfMemory);
    if (!decoded) {
        log->Message("JPG:  Failed to open '%s'", path);
        if (outOfMemory)
            throw std::bad_alloc();
        return 0;
    }
    const int channels = kJpegTextureChannels;
    log->Message("JPG:  Success to open '%s'", path);
    log->Message("JPG:  Specifications of '%s'", path);
    log->Message("      width = %i, height = %i, channels = %i", static_cast<int>(picture.width),
                 static_cast<int>(picture.height), channels);
    CreateTexture(slot, mode, clamp, static_cast<int>(picture.width), static_cast<int>(picture.height),
                  channels, GL_RGB, picture.pixels.data(), &levels);
    return 1;
}
