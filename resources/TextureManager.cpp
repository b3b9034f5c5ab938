// Texture manager: the one way a texture is made (DefineTexture) and the loaders'
// creation step on it, the TGA loader, the dispatcher by file ending, deletion of the
// slots and texture-coordinate generation. A failed load leaves its slot as it was.
#include "resources/TextureManager.h"

#include <GL/glu.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/Log.h"
#include "app/WindowGL.h"
#include "platform/FileSystem.h"
#include "platform/PictureLimits.h"
#include "resources/MipmapChain.h"
#include "resources/PicturePrefetcher.h"
#include "resources/TextureReservations.h"

namespace {

constexpr unsigned char kTgaHeader[12] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// Bytes left in `file` from its current position; -1 when it cannot be told.
long RemainingBytes(FILE* file) {
    const long here = std::ftell(file);
    if (here < 0 || std::fseek(file, 0, SEEK_END) != 0)
        return -1;
    const long end = std::ftell(file);
    if (std::fseek(file, here, SEEK_SET) != 0)
        return -1;
    return end - here;
}

// gluBuild2DMipmaps first scales a picture whose sides are not powers of two, and its
// scaling reads up to one row past the end of the picture. Such pictures go to it with
// two more copies of their last row behind them, so it reads only the picture's edge.
void BuildMipmaps(GLint internalFormat, int width, int height, GLenum pixelFormat,
                  const unsigned char* pixels) {
    if (MipmapChain::Fits(width, height)) {
        gluBuild2DMipmaps(GL_TEXTURE_2D, internalFormat, width, height, pixelFormat, GL_UNSIGNED_BYTE,
                          pixels);
        return;
    }
    constexpr int kSpareRows = 2;
    const size_t rowBytes = static_cast<size_t>(width) * (pixelFormat == GL_RGBA ? 4 : 3);
    const size_t pictureBytes = rowBytes * height;
    std::vector<unsigned char> padded(pictureBytes + kSpareRows * rowBytes);
    std::memcpy(padded.data(), pixels, pictureBytes);
    for (int i = 0; i < kSpareRows; ++i)
        std::memcpy(padded.data() + pictureBytes + i * rowBytes, pixels + pictureBytes - rowBytes, rowBytes);
    gluBuild2DMipmaps(GL_TEXTURE_2D, internalFormat, width, height, pixelFormat, GL_UNSIGNED_BYTE,
                      padded.data());
}

// The picture and every level below it, the levels made here unless `levels` were made
// from it already. They are the levels gluBuild2DMipmaps makes; it still makes those
// of pictures it must scale first (sides not powers of two, or too large).
void UploadMipmaps(GLint internalFormat, int width, int height, GLenum pixelFormat,
                   const unsigned char* pixels, const MipmapChain* levels, unsigned maxSide) {
    const int channels = pixelFormat == GL_RGBA ? 4 : pixelFormat == GL_RGB ? 3 : 0;
    MipmapChain made;
    if (!levels || !levels->Matches(width, height, channels)) {
        if (channels == 0 || static_cast<unsigned>(width) > maxSide ||
            static_cast<unsigned>(height) > maxSide || !made.Build(pixels, width, height, channels)) {
            BuildMipmaps(internalFormat, width, height, pixelFormat, pixels);
            return;
        }
        levels = &made;
    }
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, pixelFormat, GL_UNSIGNED_BYTE, pixels);
    for (int n = 1; n <= levels->count(); ++n) {
        int levelWidth = 0, levelHeight = 0;
        const unsigned char* level = levels->Level(n, levelWidth, levelHeight);
        glTexImage2D(GL_TEXTURE_2D, n, internalFormat, levelWidth, levelHeight, 0, pixelFormat,
                     GL_UNSIGNED_BYTE, level);
    }
}

// Storage for a picture to come and, for TEX_MIPMAP, every level below it, halving each
// side down to 1 x 1 as the levels of a picture with power-of-two sides do.
void DefineEmptyLevels(int mode, const TextureImage& image) {
    int width = image.width;
    int height = image.height;
    for (int level = 0;; ++level) {
        glTexImage2D(GL_TEXTURE_2D, level, image.internalFormat, width, height, 0, image.pixelFormat,
                     GL_UNSIGNED_BYTE, nullptr);
        if (mode != TEX_MIPMAP || (width == 1 && height == 1))
            break;
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
    }
}

} // namespace

GLint MinifyingFilter(int mode) {
    return mode == TEX_MIPMAP ? GL_LINEAR_MIPMAP_NEAREST : mode == TEX_NEAREST ? GL_NEAREST : GL_LINEAR;
}

void DefineTexture(GLuint name, int mode, int clamp, const TextureImage& image, unsigned maxSide) {
    glBindTexture(GL_TEXTURE_2D, name);
    GLint unpackAlignment = 4;
    if (image.tightRows) {
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpackAlignment);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    }
    // The driver sizes the storage by the minifying filter; how the texture magnifies and
    // meets its edges comes with the picture.
    if (image.pixels)
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                        mode == TEX_MIPMAP ? GL_LINEAR : MinifyingFilter(mode));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, MinifyingFilter(mode));
    // Clamped pictures are faces of a sky box: clamping to the edge texels keeps the
    // border colour out of their edges, where two faces meet without a seam.
    if (image.pixels && mode == TEX_MIPMAP && clamp == 1) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    if (image.pixels && mode == TEX_MIPMAP)
        UploadMipmaps(image.internalFormat, image.width, image.height, image.pixelFormat, image.pixels,
                      image.levels, maxSide);
    else if (image.pixels)
        glTexImage2D(GL_TEXTURE_2D, 0, image.internalFormat, image.width, image.height, 0, image.pixelFormat,
                     GL_UNSIGNED_BYTE, image.pixels);
    else
        DefineEmptyLevels(mode, image);
    if (image.tightRows)
        glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignment);
}

TextureManager::TextureManager() = default;

// Textures made ahead and not taken go with the context, as the slots' textures do.
TextureManager::~TextureManager() {
    StopPrefetching();
}

void TextureManager::StopPrefetching() {
    prefetcher_.reset();
}

unsigned TextureManager::MaxTextureSide() const {
    GLint side = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
    return side > 0 ? static_cast<unsigned>(side) : 0;
}

void TextureManager::CreateTexture(int slot, int mode, int clamp, int width, int height, GLint internalFormat,
                                   GLenum pixelFormat, const unsigned char* pixels,
                                   const MipmapChain* levels) {
    const TextureImage image{width, height, internalFormat, pixelFormat, pixels, levels, true};
    if (!MakeSlotTexture(slot, mode, clamp, image))
        return; // an empty texture name and no line: the loader still succeeds
    const char* modeName = mode == TEX_MIPMAP    ? "TEX_MIPMAP"
                           : mode == TEX_NEAREST ? "TEX_NEAREST"
                                                 : "TEX_LINEAR";
    log->Message("TEXM: Created Texture -> [%i] %s", slot, modeName);
}

bool TextureManager::MakeSlotTexture(int slot, int mode, int clamp, const TextureImage& image) {
    if (reservedForNext_ != 0) {
        textures[slot] = reservedForNext_; // storage made ahead: the upload reuses it
        reservedForNext_ = 0;
    } else {
        glGenTextures(1, &textures[slot]);
    }
    if (!IsTextureMode(mode))
        return false;
    DefineTexture(textures[slot], mode, clamp, image, MaxTextureSide());
    return true;
}

int TextureManager::LoadTGA(const char* path, int slot, int mode, int clamp) {
    log->Message("TGA:  Try to open '%s'", path);
    const FileHandle file = OpenFile(path, "rb"); // closed on every way out
    unsigned char header[12];
    unsigned char spec[6];
    if (!file || std::fread(header, 1, sizeof header, file.get()) != sizeof header ||
        std::memcmp(header, kTgaHeader, sizeof header) != 0 ||
        std::fread(spec, 1, sizeof spec, file.get()) != sizeof spec) {
        log->Message("TGA:  Failed to open '%s'", path);
        return 0;
    }
    log->Message("TGA:  Success to open '%s'", path);

    const int width = spec[0] + 256 * spec[1];
    const int height = spec[2] + 256 * spec[3];
    const int bitsPerPixel = spec[4];
    if (width == 0 || height == 0 || (bitsPerPixel != 24 && bitsPerPixel != 32))
        return 0;
    const int bytesPerPixel = bitsPerPixel / 8;
    log->Message("TGA:  Specifications of '%s'", path);
    log->Message("      width = %i, height = %i, bpp = %i", width, height, bitsPerPixel);

    // A header that promises more pixels than a texture or the buffer limit can hold,
    // or than the file holds, is refused before the buffer is allocated (the read
    // below would fail on a short file anyway).
    const size_t size = static_cast<size_t>(width) * height * bytesPerPixel;
    const long remaining = RemainingBytes(file.get());
    const bool fits = PictureFits(width, height, bytesPerPixel, MaxTextureSide()) && remaining >= 0 &&
                      static_cast<size_t>(remaining) >= size;
    if (!fits)
        return 0;
    std::vector<unsigned char> pixels(size); // running out of memory here has no line of its own
    if (std::fread(pixels.data(), 1, size, file.get()) != size)
        return 0;
    for (size_t i = 0; i < size; i += bytesPerPixel) {
        const unsigned char blue = pixels[i];
        pixels[i] = pixels[i + 2];
        pixels[i + 2] = blue;
    }

    // Rows in file order, first row at t = 0: bottom-left-origin files come out upright.
    const GLenum format = bitsPerPixel == 24 ? GL_RGB : GL_RGBA;
    CreateTexture(slot, mode, clamp, width, height, static_cast<GLint>(format), format, pixels.data());
    return 1;
}

int TextureManager::LoadTexture(const char* path, int slot, int mode, int clamp) {
    std::string lower(path ? path : "");
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string ending = lower.size() >= 3 ? lower.substr(lower.size() - 3) : std::string();

    if (ending == "jpg" && !LoadJPG(lower.c_str(), slot, mode, clamp))
        return 0;
    if (ending == "bmp" && !LoadBMP(lower.c_str(), slot, mode, clamp))
        return 0;
    if (ending == "tga" && !LoadTGA(lower.c_str(), slot, mode, clamp))
        return 0;
    if (slot != kLoadingScreenSlot)
        DrawLoadingStep();
    return 1;
}

void TextureManager::DeleteTextures() {
    log->Message("TEXM: Deleting Textures [%i]", kTextureSlots);
    // After a failed start-up the window and its context are gone already, and the
    // textures went with them: no OpenGL call without a current context.
    if (window && window->hRC) {
        glDeleteTextures(kTextureSlots, textures);
        ReleaseReservations();
    }
}

void TextureManager::TexGenOn(int mode) {
    static const GLint kGenModes[] = {GL_EYE_LINEAR, GL_OBJECT_LINEAR, GL_SPHERE_MAP};
    if (mode >= 0 && mode <= 2) {
        glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, kGenModes[mode]);
        glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, kGenModes[mode]);
    }
    glEnable(GL_TEXTURE_GEN_S);
    glEnable(GL_TEXTURE_GEN_T);
}

void TextureManager::TexGenOff() {
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
}
