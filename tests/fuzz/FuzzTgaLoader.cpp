// Fuzz target: the TGA path of the texture manager, from the file's bytes to the texture.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/PictureFuzzer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LoadPictureBytes(data, size, "tga");
    return 0;
}
