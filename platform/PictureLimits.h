// The sizes the picture loaders accept, checked from a file's header before any pixel
// buffer exists: a side no longer than the OpenGL context takes as a texture, and a
// pixel buffer of at most kMaxPictureBytes. Shared by the TGA, BMP and JPEG paths;
// pure arithmetic, any thread.
#pragma once

#include <cstddef>

// The largest pixel buffer a loader allocates (width x height x channels bytes): an
// 8192 x 8192 picture with alpha. The demo's own pictures are a few megabytes; a
// larger header is refused instead of costing the machine what it claims.
constexpr size_t kMaxPictureBytes = size_t{256} << 20;

// Whether width x height x channels bytes stays within kMaxPictureBytes (no overflow).
bool PictureSizeFits(unsigned long long width, unsigned long long height, unsigned long long channels);

// Whether a picture of that size can be loaded at all: both sides 1..maxSide (the
// context's GL_MAX_TEXTURE_SIZE) and its buffer within kMaxPictureBytes.
bool PictureFits(unsigned long long width, unsigned long long height, unsigned long long channels,
                 unsigned long long maxSide);
