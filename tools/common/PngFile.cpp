// PNG writing on libpng's simplified interface (see PngFile.h), which also removes the
// file when writing fails after it was opened. Its files carry an sRGB chunk, as the
// colours are meant.
#include "tools/common/PngFile.h"

#include <png.h>

bool WritePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgb) {
    if (width <= 0 || height <= 0 || rgb.size() != static_cast<size_t>(width) * height * 3)
        return false;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    // Row stride 0: packed rows, the first row in memory is the top of the picture.
    const bool written = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return written;
}
