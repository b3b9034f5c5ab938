// Xorg with the dummy driver at a chosen desktop size, RandR's current mode, the X
// screen and screenshot files as pictures, and PNG review pictures.
#include "tests/e2e/DesktopServer.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>
#include <fcntl.h>
#include <png.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

// Starts a private Xorg from a generated configuration in a temporary folder, and reads, paints
// and captures its screen. The constructor writes the configuration, spawns the server, learns the
// display number through a pipe and sets display_ only once a connection has succeeded; the
// destructor ends the server and removes the folder. The free functions share no state with it:
// those that talk to X take a display name and open and close a connection of their own. Captures
// and screenshot files both become top-row-first RGB pictures, which WriteReviewPicture can store
// as PNG.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// Seconds on the steady clock, so a change of the system time cannot stretch or cut a deadline.
// Only differences between two calls mean anything.
double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The sizes the configuration holds mode lines for, largest first.
const int kModes[][2] = {{1920, 1080}, {1280, 1024}, {1024, 768}, {800, 600}, {640, 480}};

// The configuration with the desktop's mode first and its size as the virtual screen.
std::string ConfigurationFor(int width, int height) {
    // Copies the template line by line and replaces just the Modes and Virtual lines. For 1280 x
    // 1024 the modes become "1280x1024" "1024x768" "800x600" "640x480": the desktop's own comes
    // first, and 1920x1080 is left out because it does not fit the virtual screen.
    std::ifstream in(std::string(VEMTRA_SOURCE_DIR) + "/tests/e2e/xorg-dummy-desktop.conf");
    std::ostringstream out;
    std::string line;
    while (std::getline(in, line)) {
        // A line without anything but spaces gives an empty string here; passing npos to substr
        // would throw.
        const std::string trimmed = line.substr(
            line.find_first_not_of(' ') == std::string::npos ? line.size() : line.find_first_not_of(' '));
        // rfind from position 0 tests for a prefix, so the word elsewhere in a line, as in a
        // comment, does not count.
        if (trimmed.rfind("Modes ", 0) == 0) {
            line = "        Modes \"" + std::to_string(width) + "x" + std::to_string(height) + "\"";
            for (const auto& mode : kModes)
                if (mode[0] <= width && mode[1] <= height && !(mode[0] == width && mode[1] == height))
                    line += " \"" + std::to_string(mode[0]) + "x" + std::to_string(mode[1]) + "\"";
        } else if (trimmed.rfind("Virtual ", 0) == 0) {
            line = "        Virtual " + std::to_string(width) + " " + std::to_string(height);
        }
        out << line << "\n";
    }
    return out.str();
}

// The position of the mask's lowest set bit: 0xff00 gives 8. A zero mask gives 0 instead of
// looping forever.
int Shift(unsigned long mask) {
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

} // namespace

DesktopServer::DesktopServer(int width, int height) {
    std::string pattern = (fs::temp_directory_path() / "vemtra-xorg-XXXXXX").string();
    // mkdtemp replaces the X's in place, so afterwards the pattern holds the real folder name.
    if (!mkdtemp(pattern.data()))
        return;
    folder_ = pattern;
    fs::create_directories(folder_ + "/conf.d");
    {
        std::ofstream config(folder_ + "/xorg.conf");
        config << ConfigurationFor(width, height);
    }
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return;
    // With -displayfd the server picks a free display and writes its number to the pipe. -noreset
    // matters because the helpers below connect only briefly: without it the server would reset
    // when its last client leaves, and a painted root would be lost.
    std::vector<std::string> arguments = {"Xorg",
                                          "-config",
                                          folder_ + "/xorg.conf",
                                          "-configdir",
                                          folder_ + "/conf.d",
                                          "-logfile",
                                          folder_ + "/xorg.log",
                                          "-displayfd",
                                          std::to_string(pipeFds[1]),
                                          "-nolisten",
                                          "tcp",
                                          "-noreset",
                                          "-novtswitch",
                                          "-sharevts"};
    std::vector<char*> argv;
    // The pointers lead into the strings of arguments, which must stay unchanged until the spawn.
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, 1, (folder_ + "/xorg.out").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Comes after the open, so that errors join the standard output in xorg.out, which Describe
    // reads.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "Xorg", &actions, nullptr, argv.data(), environ) == 0)
        pid_ = pid;
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end has to go: otherwise a server that dies early would never
    // bring the end of file that ends the read below.
    close(pipeFds[1]);
    char number[32] = {};
    size_t length = 0;
    const double deadline = Now() + 30.0;
    // Takes the number one byte at a time up to the newline, leaving room for the terminating
    // zero.
    while (pid_ > 0 && length < sizeof number - 1 && Now() < deadline) {
        const ssize_t got = read(pipeFds[0], number + length, 1);
        if (got <= 0 || number[length] == '\n')
            break;
        ++length;
    }
    close(pipeFds[0]);
    number[length] = '\0';
    // No number came. display_ is left unset, while pid_ and folder_ stay for the destructor to
    // clean up.
    if (length == 0)
        return;
    const std::string display = std::string(":") + number;
    // A known number does not yet prove that clients are accepted, so connections are tried every
    // 50 ms for the rest of the same 30 seconds.
    while (Now() < deadline) {
        if (Display* connection = XOpenDisplay(display.c_str())) {
            XCloseDisplay(connection);
            display_ = display;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

DesktopServer::~DesktopServer() {
    // The check also keeps kill from getting 0, which would signal the test's own process group.
    // Waiting for the server's end comes before its folder is removed.
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    if (!folder_.empty()) {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
}

std::string DesktopServer::Describe() const {
    std::string text = "Xorg on '" + display_ + "'";
    for (const char* name : {"/xorg.out", "/xorg.log"}) {
        std::ifstream in(folder_ + name);
        std::vector<std::string> lines;
        std::string line;
        while (std::getline(in, line))
            lines.push_back(line);
        // Only the last 15 lines of each file: of 20 lines, those from index 5 on. A file that
        // cannot be opened adds nothing.
        for (size_t i = lines.size() > 15 ? lines.size() - 15 : 0; i < lines.size(); ++i)
            text += "\n  " + lines[i];
    }
    return text;
}

std::string CurrentMode(const std::string& displayName) {
    Display* display = XOpenDisplay(displayName.c_str());
    if (!display)
        return "";
    std::string mode;
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, DefaultRootWindow(display));
    // Stops at the first CRTC with a mode, as disabled ones have None. The result looks like
    // "1920x1080", or is empty when there is no connection or no active CRTC.
    for (int c = 0; resources && c < resources->ncrtc && mode.empty(); ++c) {
        XRRCrtcInfo* crtc = XRRGetCrtcInfo(display, resources, resources->crtcs[c]);
        if (crtc && crtc->mode != None)
            mode = std::to_string(crtc->width) + "x" + std::to_string(crtc->height);
        if (crtc)
            XRRFreeCrtcInfo(crtc);
    }
    if (resources)
        XRRFreeScreenResources(resources);
    XCloseDisplay(display);
    return mode;
}

void PaintRoot(const std::string& displayName, unsigned char r, unsigned char g, unsigned char b) {
    Display* display = XOpenDisplay(displayName.c_str());
    if (!display)
        return;
    const int screen = DefaultScreen(display);
    Visual* visual = DefaultVisual(display, screen);
    // Each value moves up to its channel's lowest bit: with a green mask of 0xff00, 96 becomes
    // 0x6000. This expects channels eight bits wide, as CaptureScreen does on the way back.
    const unsigned long pixel = (static_cast<unsigned long>(r) << Shift(visual->red_mask)) |
                                (static_cast<unsigned long>(g) << Shift(visual->green_mask)) |
                                (static_cast<unsigned long>(b) << Shift(visual->blue_mask));
    XSetWindowBackground(display, RootWindow(display, screen), pixel);
    // A new background shows only once the window is cleared; XSync then waits until the server
    // has handled both requests.
    XClearWindow(display, RootWindow(display, screen));
    XSync(display, False);
    XCloseDisplay(display);
}

RgbPicture CaptureScreen(const std::string& displayName) {
    RgbPicture picture;
    Display* display = XOpenDisplay(displayName.c_str());
    if (!display)
        return picture;
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, root, &attributes);
    // An image of the root includes the windows lying on it, so this is the screen as seen. If it
    // fails, the picture returned is empty.
    XImage* image = XGetImage(display, root, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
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
    // Accepts only uncompressed 24-bit true-colour TGA; anything else, or a missing file, gives an
    // empty picture.
    if (bytes.size() < 18 || bytes[2] != 2 || bytes[16] != 24)
        return picture;
    // Sizes are stored low byte first: 160 and 5 make 160 + 5 * 256 = 1440.
    const int width = bytes[12] | (bytes[13] << 8);
    const int height = bytes[14] | (bytes[15] << 8);
    // The length must match exactly, 4665618 bytes for 1440 x 1080, which rules out a file still
    // being written as well as extra fields. It also keeps the row reads below within bounds.
    if (bytes.size() != static_cast<size_t>(width) * height * 3 + 18)
        return picture;
    picture.width = width;
    picture.height = height;
    picture.rgb.resize(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        // The file's rows run from the bottom up: for a height of 1080, the top row is stored row
        // 1079. Its pixels are blue, green, red, hence the swapped indices below.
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

std::string WriteReviewPicture(const std::string& name, const RgbPicture& picture) {
    // A failed capture or shot arrives here as an empty picture and writes no file.
    if (picture.width <= 0 || picture.height <= 0)
        return "";
    const fs::path folder = fs::path(VEMTRA_REVIEW_DIR) / "desktop";
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    const std::string path = (folder / (name + ".png")).string();
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return "";
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by jumping back to this setjmp, which then returns non-zero. A failure
    // in any later png call therefore also ends in this cleanup and an empty path.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return "";
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, picture.width, picture.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < picture.height; ++y)
        png_write_row(png, const_cast<png_bytep>(picture.At(0, y)));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return path;
}
