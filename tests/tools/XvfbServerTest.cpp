// The private X server the tests and tools start: each one on a display of its own that
// takes connections as soon as the constructor returns, gone after destruction, and
// its screen read back pixel for pixel.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <memory>
#include <string>
#include <vector>

#include "tools/common/ChildProcess.h"
#include "tools/common/XScreenPixels.h"
#include "tools/common/XvfbServer.h"

namespace {

// These tests run real Xvfb servers through XvfbServer and look at them as any X client would, by
// opening a connection with Xlib. Each server test first asks the shell for the Xvfb program and
// skips itself when none is found, then checks running() before it uses the display name. One test
// compares two servers alive at once, the other paints the root window and reads it back with
// ReadDrawableRgb. ColourMaskShift is used to build the painted colours, and a table of masks
// checks it separately without a server.
bool XvfbInstalled() {
    return !CommandOutput("command -v Xvfb 2>/dev/null").empty();
}

// XOpenDisplay returns null when no server accepts the connection, so a null result is the
// expected answer for a destroyed server, not an error.
bool Answers(const std::string& display) {
    Display* connection = XOpenDisplay(display.c_str());
    if (!connection)
        return false;
    XCloseDisplay(connection);
    return true;
}

TEST(XvfbServer, TwoServersTakeConnectionsOnDisplaysOfTheirOwnUntilDestroyed) {
    if (!XvfbInstalled())
        GTEST_SKIP() << "no Xvfb";
    // Held by pointer so that it can be destroyed in mid-test while the second server goes on
    // running.
    auto first = std::make_unique<XvfbServer>();
    XvfbServer second;
    ASSERT_TRUE(first->running());
    ASSERT_TRUE(second.running());
    EXPECT_NE(first->display(), second.display());
    EXPECT_TRUE(Answers(first->display()));
    EXPECT_TRUE(Answers(second.display()));
    EXPECT_EQ(second.ScreenSize(), "1280x1024");
    // The name is copied because the object that supplies it no longer exists after the reset.
    const std::string gone = first->display();
    first.reset();
    EXPECT_FALSE(Answers(gone));
    EXPECT_TRUE(Answers(second.display()));
}

TEST(XvfbServer, ScreenReadBackGivesTheRootColourTopRowFirst) {
    if (!XvfbInstalled())
        GTEST_SKIP() << "no Xvfb";
    XvfbServer server;
    ASSERT_TRUE(server.running());
    Display* display = XOpenDisplay(server.display().c_str());
    ASSERT_NE(display, nullptr);
    const int screen = DefaultScreen(display);
    const Window root = RootWindow(display, screen);
    const Visual* visual = DefaultVisual(display, screen);
    // Moves each 8-bit channel to its mask's place: with a red mask of 0xFF0000 the shift is 16,
    // and 0x12 becomes 0x120000.
    const auto pack = [&](unsigned long r, unsigned long g, unsigned long b) {
        return (r << ColourMaskShift(visual->red_mask)) | (g << ColourMaskShift(visual->green_mask)) |
               (b << ColourMaskShift(visual->blue_mask));
    };
    XSetWindowBackground(display, root, pack(0x12, 0x34, 0x56));
    // A new background is not painted by setting it; clearing the window fills it with that
    // colour.
    XClearWindow(display, root);
    // A 3 x 2 mark at (5, 7) from the top left in another colour.
    const GC gc = XCreateGC(display, root, 0, nullptr);
    XSetForeground(display, gc, pack(0xAB, 0xCD, 0xEF));
    XFillRectangle(display, root, gc, 5, 7, 3, 2);
    // Xlib queues requests, so this waits until the server has carried out the drawing before the
    // pixels are read.
    XSync(display, False);

    // Reading starts one pixel left of and above the mark, so the mark at (5, 7) appears at
    // columns 1 to 3 and rows 1 to 2, with background all round it.
    const std::vector<unsigned char> rgb = ReadDrawableRgb(display, root, 4, 6, 5, 4);
    XFreeGC(display, gc);
    XCloseDisplay(display);
    ASSERT_EQ(rgb.size(), 5u * 4u * 3u);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) {
            // Three bytes a pixel and no padding between rows: pixel (3, 2) starts at byte (2 * 5
            // + 3) * 3 = 39.
            const unsigned char* p = &rgb[(y * 5 + x) * 3];
            const bool mark = x >= 1 && x <= 3 && y >= 1 && y <= 2;
            const std::vector<int> expected =
                mark ? std::vector<int>{0xAB, 0xCD, 0xEF} : std::vector<int>{0x12, 0x34, 0x56};
            EXPECT_EQ((std::vector<int>{p[0], p[1], p[2]}), expected) << "at " << x << ", " << y;
        }
}

TEST(ColourMaskShift, FindsTheLowestBitOfAMask) {
    struct Case {
        unsigned long mask;
        int shift;
    };
    // 0xF800 has bits 11 to 15 set, hence 11. A mask of 0 has no lowest bit and must give 0.
    for (const Case& c :
         {Case{0xFF0000, 16}, Case{0x00FF00, 8}, Case{0x0000FF, 0}, Case{0xF800, 11}, Case{0, 0}})
        EXPECT_EQ(ColourMaskShift(c.mask), c.shift) << std::hex << c.mask;
}

} // namespace
