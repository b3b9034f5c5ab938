// vemtra_xshot: writes what an X display shows into a PNG file, for looking at the
// dialogs and the demo window under Xvfb (where no screenshot program may exist).
//
//   vemtra_xshot <output.png> [x y width height]
//
// Reads the display named by DISPLAY; without a rectangle, the whole root window.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tools/common/PngFile.h"
#include "tools/common/XScreenPixels.h"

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
    const std::vector<unsigned char> rgb = ReadDrawableRgb(display, root, x, y, width, height);
    XCloseDisplay(display);
    if (rgb.empty()) {
        std::fprintf(stderr, "vemtra_xshot: cannot read the screen\n");
        return 1;
    }
    if (!WritePng(argv[1], width, height, rgb)) {
        std::fprintf(stderr, "vemtra_xshot: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
