// The end-to-end tests of the "Desktop" entry: an Xorg server with the dummy video
// driver whose desktop has a chosen size (tests/e2e/xorg-dummy-desktop.conf), the
// output's current mode as RandR reports it, the X screen read back as a picture, a
// screenshot file read back, and review pictures written as PNG into the build's
// review folder.
#pragma once

#include <string>
#include <vector>

// Xorg with the dummy driver on a free display, its desktop width x height in its own
// mode; the listed sizes that fit are offered as further modes. Stopped on destruction.
class DesktopServer {
  public:
    DesktopServer(int width, int height);
    ~DesktopServer();
    DesktopServer(const DesktopServer&) = delete;
    DesktopServer& operator=(const DesktopServer&) = delete;
    bool running() const { return pid_ > 0 && !display_.empty(); }
    const std::string& display() const { return display_; }
    // The end of the server's log, for failure messages.
    std::string Describe() const;

  private:
    int pid_ = -1;
    std::string display_;
    std::string folder_;
};

// The mode the display's first active output runs in, as "1920x1080"; "" when unknown.
std::string CurrentMode(const std::string& display);

// Fills the root window with a colour, so that any part of the screen that the demo
// leaves alone is told apart from its black bars.
void PaintRoot(const std::string& display, unsigned char r, unsigned char g, unsigned char b);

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

// What the X screen shows (the root window with everything on it).
RgbPicture CaptureScreen(const std::string& display);
// A screenshot file of the demo (24-bit TGA, bottom row first); empty when unreadable.
RgbPicture ReadShot(const std::string& path);
// Writes the picture as <build>/review/desktop/<name>.png; the path, or "" on failure.
std::string WriteReviewPicture(const std::string& name, const RgbPicture& picture);
