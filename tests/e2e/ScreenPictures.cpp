// The X screen and screenshot files as pictures, the root window's colour, and PNG
// review pictures through the tools' common writer.
#include "tests/e2e/ScreenPictures.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/e2e/DemoHarness.h"
#include "tools/common/PngFile.h"
#include "tools/common/XScreenPixels.h"

// Turns screens, windows and TGA files into RgbPicture values and measures what is lit in them.
// Captures open a display connection of their own, read one drawable through CaptureDrawable and
// close the connection again. Whatever the source, rows end up top first in R, G, B order, so the
// same counting and bounds code fits all of them. A source that cannot be read gives a picture of
// size 0 x 0, over which the loops here make no pass.
int LitInColumn(const RgbPicture& picture, int x) {
    int lit = 0;
    for (int y = 0; y < picture.height; ++y)
        lit += picture.Lit(x, y);
    return lit;
}

int LitInRow(const RgbPicture& picture, int y) {
    int lit = 0;
    for (int x = 0; x < picture.width; ++x)
        lit += picture.Lit(x, y);
    return lit;
}

PictureBox LitBounds(const RgbPicture& picture) {
    // The edges start inverted, beyond the opposite sides, so the first lit pixel sets all four.
    // In a 1280 x 1024 picture lit from row 32 to row 991, top ends at 32 and bottom at 991, which
    // gives 1280x960+0+32.
    int left = picture.width, right = -1, top = picture.height, bottom = -1;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (picture.Lit(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    PictureBox box;
    // right is still -1 only when no pixel was lit; the box then keeps its zeros. Both edges are
    // inclusive, hence the + 1 in the sizes.
    if (right >= 0) {
        box.x = left;
        box.y = top;
        box.width = right - left + 1;
        box.height = bottom - top + 1;
    }
    return box;
}

std::string Describe(const PictureBox& box) {
    return std::to_string(box.width) + "x" + std::to_string(box.height) + "+" + std::to_string(box.x) + "+" +
           std::to_string(box.y);
}

void PaintRoot(const XServer& server, unsigned char r, unsigned char g, unsigned char b) {
    Display* display = OpenDisplay(server.display());
    if (!display)
        return;
    const int screen = DefaultScreen(display);
    const Visual* visual = DefaultVisual(display, screen);
    // Each 8-bit value moves to the place the visual's mask gives its channel, so the byte order
    // of the pixel is not assumed.
    const unsigned long pixel = (static_cast<unsigned long>(r) << ColourMaskShift(visual->red_mask)) |
                                (static_cast<unsigned long>(g) << ColourMaskShift(visual->green_mask)) |
                                (static_cast<unsigned long>(b) << ColourMaskShift(visual->blue_mask));
    XSetWindowBackground(display, RootWindow(display, screen), pixel);
    // Setting the background changes no pixel by itself; clearing the window paints it. XSync then
    // waits until the server has handled both requests, so a capture made afterwards finds the
    // colour.
    XClearWindow(display, RootWindow(display, screen));
    XSync(display, False);
    XCloseDisplay(display);
}

namespace {

// The whole of one drawable of an open display (the root window or a window).
RgbPicture CaptureDrawable(Display* display, Window drawable) {
    RgbPicture picture;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, drawable, &attributes)) {
        picture.rgb = ReadDrawableRgb(display, drawable, 0, 0, attributes.width, attributes.height);
        // The size is set only once the pixels are there, so width and height never promise bytes
        // that rgb lacks.
        if (!picture.rgb.empty()) {
            picture.width = attributes.width;
            picture.height = attributes.height;
        }
    }
    return picture;
}

} // namespace

RgbPicture CaptureScreen(const XServer& server) {
    Display* display = OpenDisplay(server.display());
    if (!display)
        return RgbPicture();
    const RgbPicture picture = CaptureDrawable(display, DefaultRootWindow(display));
    XCloseDisplay(display);
    return picture;
}

RgbPicture CaptureWindow(const std::string& displayName, const std::string& windowId) {
    Display* display = OpenDisplay(displayName);
    if (!display)
        return RgbPicture();
    const Window window = static_cast<Window>(std::strtoul(windowId.c_str(), nullptr, 10));
    const RgbPicture picture = CaptureDrawable(display, window);
    XCloseDisplay(display);
    return picture;
}

RgbPicture ReadShot(const std::string& path) {
    RgbPicture picture;
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    // The length is tested first because the other two tests index into the 18-byte header. Type 2
    // is uncompressed true colour, and 24 is the bits per pixel.
    if (bytes.size() < 18 || bytes[2] != 2 || bytes[16] != 24)
        return picture;
    const int width = bytes[12] | (bytes[13] << 8);
    const int height = bytes[14] | (bytes[15] << 8);
    // Only an exact length passes: 640 x 480 needs 921600 + 18 = 921618 bytes. A truncated file or
    // one with extra data gives an empty picture, and the row reads below stay inside the buffer.
    if (bytes.size() != static_cast<size_t>(width) * height * 3 + 18)
        return picture;
    picture.width = width;
    picture.height = height;
    picture.rgb.resize(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        // The file's last row is the picture's top: with height 480, y = 0 reads file row 479.
        // Pixels are stored as B, G, R, so the first and third bytes change places.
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
    std::error_code ignored;
    // With an error code passed, a folder that cannot be made raises no filesystem exception here.
    std::filesystem::create_directories(folder, ignored);
    WritePng(std::string(folder) + "/" + name + ".png", picture.width, picture.height, picture.rgb);
}
