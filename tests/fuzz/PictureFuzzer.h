// One texture manager on an offscreen OpenGL context for the picture fuzz targets: each
// input is written to a file and loaded through LoadTexture, the dispatcher the demo
// uses, so the header checks, the decoders, the row conversions and the upload all run.
// The texture is deleted again after every input. One thread.
#pragma once

#include <cstddef>
#include <cstdint>

// The texture a load made, read back before it is deleted again.
struct LoadedTexture {
    int mode = 0;  // the creation mode the input's length chose
    int width = 0; // of level 0 (TEX_MIPMAP may have scaled it); 0 when no texture was made
    int height = 0;
    unsigned maxSide = 0; // the context's GL_MAX_TEXTURE_SIZE
};

// Loads the bytes as the picture file "fuzz.<ending>" into slot 0 with a creation mode
// taken from the input's length; returns the loader's result.
int LoadPictureBytes(const uint8_t* data, size_t size, const char* ending, LoadedTexture* texture = nullptr);
