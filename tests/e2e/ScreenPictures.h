// Pictures for the end-to-end tests that look at what the viewer sees: the X screen
// read back, a screenshot file read back, the root window painted in a colour of its
// own (so that any part of the screen the demo leaves alone shows), and pictures kept
// as PNG for review.
#pragma once

#include <string>
#include <vector>

class XServer;

// A picture as R, G, B bytes, top row first.
struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
    bool Lit(int x, int y) const {
        const unsigned char* p = At(x, y);
        return p[0] + p[1] + p[2] > 0;
    }
};

// How many pixels of a column or a row of a picture are not black.
int LitInColumn(const RgbPicture& picture, int x);
int LitInRow(const RgbPicture& picture, int y);

// A rectangle of a picture, top row first.
struct PictureBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PictureBox& other) const {
        return x == other.x && y == other.y && width == other.width && height == other.height;
    }
};
// The smallest rectangle that holds every pixel that is not black: a picture between
// black bars gives the picture's rectangle. Empty when everything is black.
PictureBox LitBounds(const RgbPicture& picture);
std::string Describe(const PictureBox& box); // "640x480+0+0"

// Fills the root window with a colour.
void PaintRoot(const XServer& server, unsigned char r, unsigned char g, unsigned char b);
// What the X screen shows (the root window with everything on it).
RgbPicture CaptureScreen(const XServer& server);
// What a window holds, read back from its X server (also XWayland, whose root window
// holds nothing); empty when the window cannot be read.
RgbPicture CaptureWindow(const std::string& display, const std::string& windowId);
// A screenshot file of the demo (24-bit TGA, bottom row first); empty when unreadable.
RgbPicture ReadShot(const std::string& path);
// With VEMTRA_REVIEW_PICTURES naming a folder, writes the picture into
// <folder>/<name>.png for a person to look at; otherwise does nothing.
void SavePictureForReview(const RgbPicture& picture, const std::string& name);
