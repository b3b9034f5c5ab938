// vemtra_xshot: writes what an X display shows into a PNG file, for looking at the
// dialogs and the demo window under Xvfb (where no screenshot program may exist).
//
//   vemtra_xshot <output.png> [x y width height]
//
// Reads the display named by DISPLAY; without a rectangle, the whole root window.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

int Shift(unsigned long mask) {
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

bool WritePng(const char* path, int width, int height, const std::vector<unsigned char>& rgb) {
    FILE* file = std::fopen(path, "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(rgb.data() + static_cast<size_t>(y) * width * 3));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 6) {
        std::fprintf(stderr, "usage: %s <output.png> [x y width height]\n", argv[0]);
        return 1;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "vemtra_xshot: cannot open the display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, root, &attributes);
    int x = 0, y = 0, width = attributes.width, height = attributes.height;
    if (argc == 6) {
        x = std::atoi(argv[2]);
        y = std::atoi(argv[3]);
        width = std::atoi(argv[4]);
        height = std::atoi(argv[5]);
    }
    XImage* image = XGetImage(display, root, x, y, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image) {
        std::fprintf(stderr, "vemtra_xshot: cannot read the screen\n");
        XCloseDisplay(display);
        return 1;
    }
    const int redShift = Shift(image->red_mask), greenShift = Shift(image->green_mask),
              blueShift = Shift(image->blue_mask);
    std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col) {
            const unsigned long pixel = XGetPixel(image, col, row);
            unsigned char* out = &rgb[(static_cast<size_t>(row) * width + col) * 3];
            out[0] = static_cast<unsigned char>((pixel & image->red_mask) >> redShift);
            out[1] = static_cast<unsigned char>((pixel & image->green_mask) >> greenShift);
            out[2] = static_cast<unsigned char>((pixel & image->blue_mask) >> blueShift);
        }
    XDestroyImage(image);
    XCloseDisplay(display);
    return WritePng(argv[1], width, height, rgb) ? 0 : 1;
}
