// End-to-end harness: an Xvfb server of the test's own, a run folder holding the
// generated data, the real vemtra started in it, and xdotool / Xlib to press keys and
// close windows the way a viewer would.
#pragma once

#include <string>
#include <vector>

// An X server on a display it picks itself; stopped on destruction.
class XvfbServer {
  public:
    XvfbServer();
    ~XvfbServer();
    bool running() const { return pid_ > 0 && !display_.empty(); }
    const std::string& display() const { return display_; }

  private:
    int pid_ = -1;
    std::string display_;
};

// A scratch run folder: data/textures and data/music link to the build's generated data.
class RunFolder {
  public:
    explicit RunFolder(bool withData = true);
    ~RunFolder();
    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    // Replaces data/textures by a copy without the named picture.
    void CopyTexturesWithout(const std::string& missing);

  private:
    std::string path_;
};

struct WindowGeometry {
    int x = -1, y = -1, width = 0, height = 0;
};

// The real vemtra, started in a run folder on an X display.
class DemoProcess {
  public:
    DemoProcess(const XvfbServer& server, const RunFolder& folder);
    // On another server's display, e.g. ":5".
    DemoProcess(const std::string& display, const RunFolder& folder);
    ~DemoProcess(); // kills the process if it still runs
    // Waits for the process to end; false on timeout. exitCode() is then valid.
    bool WaitForExit(double timeoutSeconds);
    bool running();
    int exitCode() const { return exitCode_; }

    // The id of the first window whose name matches the regular expression, or "".
    std::string FindWindow(const std::string& namePattern, double timeoutSeconds);
    void PressKey(const std::string& windowId, const std::string& key);
    // Holds a key down for a while: the demo reads the keyboard's state once a frame,
    // so a press must last longer than a frame to be seen.
    void HoldKey(const std::string& windowId, const std::string& key, double seconds);
    // Sends the window manager's close request (WM_DELETE_WINDOW).
    void SendCloseRequest(const std::string& windowId);
    WindowGeometry Geometry(const std::string& windowId);
    // Whether it runs or how it ended, and what it printed: for failure messages.
    std::string Describe();

  private:
    std::string Xdotool(const std::vector<std::string>& arguments);
    std::string display_;
    std::string outputPath_;
    int pid_ = -1;
    int exitCode_ = -1000;
};

std::vector<std::string> ReadLines(const std::string& path);
// The shell's log lines from the start of the log to the call of start-up, for a
// 640 x 480 windowed run from a settings file; "<any>" stands for hardware values.
std::vector<std::string> ShellStartLines();
// Waits until a file holds a line equal to `line`; false on timeout.
bool WaitForLine(const std::string& path, const std::string& line, double timeoutSeconds);
// Checks a log's lines against expected lines in which "<any>" matches any text:
// line for line, and the same number of lines.
void ExpectLogMatches(const std::vector<std::string>& log, const std::vector<std::string>& expected);
bool FileExists(const std::string& path);
void Pause(double seconds);
