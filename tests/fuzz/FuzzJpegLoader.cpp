// Fuzz target: the JPG path of the texture manager, from the file's bytes to the texture,
// and the header reader that sizes the catalogue's textures ahead of it: it must read
// every header the loader accepts, as the loader reads it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/JpegDecoder.h"
#include "resources/MipmapChain.h"
#include "resources/TextureManager.h"
#include "tests/fuzz/PictureFuzzer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LoadedTexture texture;
    LoadPictureBytes(data, size, "jpg", &texture);
    unsigned width = 0, height = 0;
    const bool sized = ReadJpegSize("fuzz.jpg", texture.maxSide, width, height);
    if (texture.width != 0 && !sized)
        std::abort();
    const bool unscaled =
        texture.mode != TEX_MIPMAP || MipmapChain::Fits(static_cast<int>(width), static_cast<int>(height));
    if (texture.width != 0 && unscaled &&
        (static_cast<int>(width) != texture.width || static_cast<int>(height) != texture.height))
        std::abort();
    return 0;
}
