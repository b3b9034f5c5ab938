// PngFile on libpng's simplified interface.
#include "PngFile.h"

#include <GL/gl.h>
#include <png.h>

#include <cstring>

bool WritePng(const std::string& path, int width, int height, const std::vector<unsigned char>& bottomUpRgb) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    // A negative row stride walks the buffer from its last row: the picture comes out upright.
    const png_int_32 stride = -static_cast<png_int_32>(width * 3);
    const int written = png_image_write_to_file(&image, path.c_str(), 0, bottomUpRgb.data(), stride, nullptr);
    png_image_free(&image);
    return written != 0;
}

std::vector<unsigned char> ReadFrame(int width, int height) {
    std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}
