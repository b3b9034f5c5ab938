// The X screen and screenshot files as pictures, the root window's colour, and PNG
// review pictures through the capture library's writer.
#include "tests/e2e/ScreenPictures.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/e2e/DemoHarness.h"
#include "tools/capture/PngFile.h"

namespace {

int Shift(unsigned long mask) {
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

} // namespace

void PaintRoot(const XServer& server, unsigned char r, unsigned char g, unsigned char b) {
    Display* display = OpenDisplay(server.display());
    if (!display)
        return;
    const int screen = DefaultScreen(display);
    const Visual* visual = DefaultVisual(display, screen);
    const unsigned long pixel = (static_cast<unsigned long>(r) << Shift(visual->red_mask)) |
                                (static_cast<unsigned long>(g) << Shift(visual->green_mask)) |
                                (static_cast<unsigned long>(b) << Shift(visual->blue_mask));
    XSetWindowBackground(display, RootWindow(display, screen), pixel);
    XClearWindow(display, RootWindow(display, screen));
    XSync(display, False);
    XCloseDisplay(display);
}

RgbPicture CaptureScreen(const XServer& server) {
    RgbPicture picture;
    Display* display = OpenDisplay(server.display());
    if (!display)
        return picture;
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    XImage* image = nullptr;
    if (XGetWindowAttributes(display, root, &attributes))
        image = XGetImage(display, root, 0, 0, static_cast<unsigned>(attributes.width),
                          static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image) {
        picture.width = attributes.width;
        picture.height = attributes.height;
        picture.rgb.resize(static_cast<size_t>(picture.width) * picture.height * 3);
        const int rs = Shift(image->red_mask), gs = Shift(image->green_mask), bs = Shift(image->blue_mask);
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                const unsigned long pixel = XGetPixel(image, x, y);
                unsigned char* p = &picture.rgb[(static_cast<size_t>(y) * picture.width + x) * 3];
                p[0] = static_cast<unsigned char>((pixel & image->red_mask) >> rs);
                p[1] = static_cast<unsigned char>((pixel & image->green_mask) >> gs);
                p[2] = static_cast<unsigned char>((pixel & image->blue_mask) >> bs);
            }
        }
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return picture;
}

RgbPicture ReadShot(const std::string& path) {
    RgbPicture picture;
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    if (bytes.size() < 18 || bytes[2] != 2 || bytes[16] != 24)
        return picture;
    const int width = bytes[12] | (bytes[13] << 8);
    const int height = bytes[14] | (bytes[15] << 8);
    if (bytes.size() != static_cast<size_t>(width) * height * 3 + 18)
        return picture;
    picture.width = width;
    picture.height = height;
    picture.rgb.resize(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = &bytes[18 + static_cast<size_t>(height - 1 - y) * width * 3];
        for (int x = 0; x < width; ++x) {
            unsigned char* p = &picture.rgb[(static_cast<size_t>(y) * width + x) * 3];
            p[0] = row[x * 3 + 2];
            p[1] = row[x * 3 + 1];
            p[2] = row[x * 3];
        }
    }
    return picture;
}

void SavePictureForReview(const RgbPicture& picture, const std::string& name) {
    const char* folder = std::getenv("VEMTRA_REVIEW_PICTURES");
    if (!folder || !*folder || picture.width <= 0 || picture.height <= 0)
        return;
    // The PNG writer takes the rows bottom first.
    std::vector<unsigned char> bottomUp(picture.rgb.size());
    const size_t row = static_cast<size_t>(picture.width) * 3;
    for (int y = 0; y < picture.height; ++y)
        std::copy_n(&picture.rgb[y * row], row, &bottomUp[(picture.height - 1 - y) * row]);
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    WritePng(std::string(folder) + "/" + name + ".png", picture.width, picture.height, bottomUp);
}
