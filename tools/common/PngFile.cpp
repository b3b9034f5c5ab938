// PNG writing and reading on libpng's simplified interface (see PngFile.h), which also removes the
// file when writing fails after it was opened. Its files carry an sRGB chunk, as the
// colours are meant.
#include "tools/common/PngFile.h"

#include <png.h>

namespace {

bool WritePngFormat(const std::string& path, int width, int height, const std::vector<unsigned char>& pixels,
                    png_uint_32 format, size_t channels) {
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height * channels)
        return false;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = format;
    // Row stride 0: packed rows, the first row in memory is the top of the picture.
    const bool written = png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return written;
}

} // namespace

bool WritePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgb) {
    return WritePngFormat(path, width, height, rgb, PNG_FORMAT_RGB, 3);
}

bool WritePngWithAlpha(const std::string& path, int width, int height,
                       const std::vector<unsigned char>& rgba) {
    return WritePngFormat(path, width, height, rgba, PNG_FORMAT_RGBA, 4);
}

bool ReadPng(const std::string& path, int& width, int& height, std::vector<unsigned char>& rgb) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    image.format = PNG_FORMAT_RGB;
    rgb.assign(PNG_IMAGE_SIZE(image), 0);
    const bool read = png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) != 0;
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    png_image_free(&image);
    return read;
}
