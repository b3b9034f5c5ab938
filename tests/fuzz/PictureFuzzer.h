// One texture manager on an offscreen OpenGL context for the picture fuzz targets: each
// input is written to a file and loaded through LoadTexture, the dispatcher the demo
// uses, so the header checks, the decoders, the row conversions and the upload all run.
// The texture is deleted again after every input. One thread.
#pragma once

#include <cstddef>
#include <cstdint>

// Loads the bytes as the picture file "fuzz.<ending>" into slot 0 with a creation mode
// taken from the input's length; returns the loader's result.
int LoadPictureBytes(const uint8_t* data, size_t size, const char* ending);
