// The texture manager: the 100 texture slots of the demo, the loaders that fill them
// (TGA, JPEG, BMP, chosen by the file ending), the loading screen with its progress
// bar, the screenshots, and the switch of texture-coordinate generation. Start-up
// creates the one manager before any texture is loaded and shut-down deletes it;
// effects, scenes, the fonts and the mesh lists bind textures only by slot number
// through `textures`, the slots named in TextureSlots.h. Every operation issues OpenGL
// calls: main thread, context current.
#pragma once

#include <GL/gl.h>

#include <memory>
#include <vector>

#include "resources/TextureCatalogue.h"

class Log;
class MipmapChain;
class PicturePrefetcher;
class TextureReservations;
struct WindowGL;
struct DibImage;

// Whether `mode` is one of the three: the creation step makes no texture for another.
constexpr bool IsTextureMode(int mode) {
    return mode == TEX_NEAREST || mode == TEX_LINEAR || mode == TEX_MIPMAP;
}
// The minifying filter the creation step gives a texture of that mode.
GLint MinifyingFilter(int mode);

// What a texture is made from: its size and formats and its pixels, bottom row first
// (t = 0 at the bottom edge), or no pixels for empty storage of that size, made ahead
// of the picture. For TEX_MIPMAP, `levels` are the levels below the picture when they
// were made from it already.
struct TextureImage {
    int width = 0;
    int height = 0;
    GLint internalFormat = GL_RGB;
    GLenum pixelFormat = GL_RGB;
    const unsigned char* pixels = nullptr;
    const MipmapChain* levels = nullptr;
    // Rows tightly packed whatever their length: the upload sets an unpack alignment of 1
    // and gives the caller's back. Otherwise the rows follow the current alignment.
    bool tightRows = false;
};

// The one way every texture is made: the loaders' creation step, the catalogue's storage
// made ahead and the TV snow's texture all come here. Binds `name`, gives it the
// minifying filter of `mode` and, with pixels, the magnifying filter and, for a clamped
// TEX_MIPMAP picture, edges clamped to its outer texels; then defines every level the
// mode has (TEX_MIPMAP: down to 1 x 1), from the pixels or empty. `maxSide` is the
// context's largest texture side. Main thread, context current.
void DefineTexture(GLuint name, int mode, int clamp, const TextureImage& image, unsigned maxSide);

constexpr int kTextureSlots = 100;
// Whatever a JPEG file holds, its texture gets three channels a pixel.
constexpr int kJpegTextureChannels = 3;

// Whether the row's picture is a JPEG file.
bool IsJpegRow(const CatalogueRow& row);

class TextureManager {
  public:
    TextureManager();
    // Stops the catalogue's decoding thread if it still runs.
    ~TextureManager();
    TextureManager(const TextureManager&) = delete;
    TextureManager& operator=(const TextureManager&) = delete;

    // Loads the picture file `path` into slot 0..99; picks the loader by the lower-cased
    // ending (jpg, bmp, tga) and, for slots other than 0, draws one loading step after
    // a successful load. Any other ending loads nothing and still answers 1.
    int LoadTexture(const char* path, int slot, int mode, int clamp);
    // Uncompressed 24- or 32-bit TGA files with the plain 12-byte header.
    int LoadTGA(const char* path, int slot, int mode, int clamp);
    int LoadJPG(const char* path, int slot, int mode, int clamp);
    int LoadBMP(const char* path, int slot, int mode, int clamp);
    // Deletes all 100 slots at once.
    void DeleteTextures();

    // The loading screen (TextureManager_loading.cpp).
    int LoadLoadingScreen();
    // Starts decoding the catalogue's pictures on a thread of their own, ahead of
    // LoadCatalogue (which starts it itself when it has not run), and plans their
    // textures' storage, which the fade-in then makes in its pauses: nothing is logged or
    // drawn for them until LoadCatalogue takes each in its turn.
    void PrefetchCatalogue();
    int LoadCatalogue();
    void FadeInLoadingScreen();
    void DrawLoadingStep();
    void FadeOutLoadingScreen();

    // Screenshots (TextureManager_shots.cpp).
    void PrepareShotDirectory();
    // The window's picture area from the back buffer: called with a drawn frame, before
    // its swap.
    int TakeScreenshot();

    // Texture-coordinate generation: 0 eye linear, 1 object linear, 2 sphere map; any
    // other mode switches generation on without setting a mode.
    void TexGenOn(int mode);
    void TexGenOff();

    // The shared creation step of the loaders: pixels hold `height` tightly packed rows,
    // the picture's bottom row first (t = 0 at the bottom edge). TEX_MIPMAP uploads
    // `levels` below the picture when they were made from it, or makes them.
    void CreateTexture(int slot, int mode, int clamp, int width, int height, GLint internalFormat,
                       GLenum pixelFormat, const unsigned char* pixels, const MipmapChain* levels = nullptr);
    // The texture of `slot` made from `image` (DefineTexture): the storage the catalogue
    // made ahead for it when there is some, otherwise a new name, kept in the slot. False,
    // with the name kept and nothing defined, when `mode` is none of the three.
    bool MakeSlotTexture(int slot, int mode, int clamp, const TextureImage& image);
    // The BMP reader's result (R, G, B, bottom row first), or nothing when the path is
    // empty or the file cannot be opened or read.
    std::unique_ptr<DibImage> OpenBMP(const char* path);
    // The longest side a texture may have in the current context (GL_MAX_TEXTURE_SIZE):
    // every loader refuses larger pictures from their header.
    unsigned MaxTextureSide() const;

    int shotCount = 0;         // number of the next screenshot
    float progressX = 0.0f;    // right edge of the filled part of the bar, in bar units
    float progressStep = 0.0f; // advance of progressX per loading step
    float barAlpha = 0.75f;    // alpha of the filled part of the bar
    float fadeLevel = 0.0f;    // grey level during the fades
    int stepDelayMs = 10;      // pause after each fade frame
    float barHalfWidth = 0.25f;
    float barHalfHeight = 0.01f;
    GLuint textures[kTextureSlots] = {}; // 0 = empty slot
    WindowGL* window = nullptr;          // buffer swaps and the configured size; not owned
    Log* log = nullptr;                  // not owned

  private:
    void StartCatalogueDecoding();
    void StopPrefetching();
    // Deletes the texture made ahead for the row just loaded when its creation step did
    // not take it, and with ReleaseReservations every one not taken (context current).
    void DropUnusedReservation();
    void ReleaseReservations();

    std::unique_ptr<PicturePrefetcher> prefetcher_;     // the catalogue's decoding thread, while loading
    std::unique_ptr<TextureReservations> reservations_; // the catalogue's storage made ahead, while loading
    GLuint reservedForNext_ = 0; // the texture the next creation step fills instead of a new one
};
