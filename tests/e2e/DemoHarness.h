// End-to-end harness: an X server of the test's own (Xvfb, or Xorg with the dummy
// video driver where mode switches are real), optionally a window manager on it, a
// run folder holding the generated data, the real vemtra started in it, and xdotool /
// Xlib to press keys and close windows the way a viewer would.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "tools/common/ScratchFolder.h"
#include "tools/common/XServer.h"
#include "tools/common/XvfbServer.h"

// What the Xorg server offers: the desktop's size and the sizes left out of the
// configuration's mode lines (so that a fullscreen switch to them is refused).
struct XorgScreen {
    int desktopWidth = 1280;
    int desktopHeight = 1024;
    std::vector<std::string> withoutModes; // e.g. "320x240"
    // The configuration in tests/e2e the server starts from.
    std::string configuration = "xorg-dummy.conf";
};

// Xorg with the dummy video driver and the configuration in tests/e2e: the sizes of the
// resolution list as real modes, switched through RandR.
class XorgServer : public XServer {
  public:
    explicit XorgServer(const XorgScreen& screen = XorgScreen());
    ~XorgServer() override;
    // The server's log, for failure messages.
    std::string Describe() const;

  private:
    ScratchFolder folder_{"vemtra-xorg"}; // the configuration and the server's log
};

// openbox on a server's display, running until destruction.
class WindowManager {
  public:
    explicit WindowManager(const XServer& server);
    ~WindowManager();
    // Whether it has taken the screen (it announces itself on the root window).
    bool running() const { return ready_; }

  private:
    int pid_ = -1;
    bool ready_ = false;
};

// A scratch run folder: data/textures and data/music link to the build's generated data.
class RunFolder {
  public:
    explicit RunFolder(bool withData = true);
    const std::string& path() const { return folder_.path(); }
    std::string File(const std::string& name) const { return path() + "/" + name; }
    // What a run leaves in it: its settings, its log, what it printed on the terminal.
    std::string SettingsPath() const { return File("Vemtra.cfg"); }
    std::string LogPath() const { return File("VemtraLog.txt"); }
    std::string OutputPath() const { return File("vemtra-output.txt"); }
    std::vector<std::string> LogLines() const;
    bool LogHas(const std::string& line) const;
    std::string Output() const;
    // Replaces data/textures by a copy without the named picture.
    void CopyTexturesWithout(const std::string& missing);

  private:
    ScratchFolder folder_{"vemtra-run"};
};

struct WindowGeometry {
    int x = -1, y = -1, width = 0, height = 0;
};

// How a program of the demo is started other than the build's vemtra in a run folder:
// an installed copy, with arguments, from a given folder, as another user.
struct DemoLaunch {
    std::string program;                  // its path
    std::vector<std::string> arguments;   // after the program's name
    std::string workingDirectory;         // where it starts
    std::vector<std::string> environment; // NAME=value: the whole environment but DISPLAY
    int user = -1;                        // a user and group id to run as (root only), or -1
    int group = -1;
    std::string outputPath; // where its standard output and error go
};

// The real vemtra, started in a run folder on an X display.
class DemoProcess {
  public:
    // extraEnvironment: variables for the libraries under vemtra (NAME=value).
    DemoProcess(const XServer& server, const RunFolder& folder,
                const std::vector<std::string>& extraEnvironment = {});
    // The same on a display the test did not start itself (XWayland's).
    DemoProcess(const std::string& display, const RunFolder& folder,
                const std::vector<std::string>& extraEnvironment = {});
    DemoProcess(const XServer& server, const DemoLaunch& launch);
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
    // The same to whichever window has the keyboard focus, as a viewer's keyboard does.
    void PressKeyOnFocus(const std::string& key);
    void HoldKeyOnFocus(const std::string& key, double seconds);
    // The window that has the keyboard focus, as a decimal id.
    std::string FocusedWindow();
    // Asks the window manager to minimise the window, or to show it again.
    void Minimise(const std::string& windowId);
    void Restore(const std::string& windowId);
    // Sends a signal to the process.
    void Signal(int number);
    // Destroys the window from another client, as any X client may.
    void DestroyWindow(const std::string& windowId);
    // Sends the window manager's close request (WM_DELETE_WINDOW).
    void SendCloseRequest(const std::string& windowId);
    WindowGeometry Geometry(const std::string& windowId);
    // The geometry of the window with the frame a window manager put around it (the
    // window itself without one).
    WindowGeometry OuterGeometry(const std::string& windowId);
    // Whether it runs or how it ended, and what it printed: for failure messages.
    std::string Describe();

  private:
    void Start(const DemoLaunch& launch, std::vector<std::string> environment);
    std::string Xdotool(const std::vector<std::string>& arguments);
    std::string display_;
    std::string outputPath_;
    int pid_ = -1;
    int exitCode_ = -1000;
};

std::vector<std::string> ReadLines(const std::string& path);
// The shell's log lines from the start of the log to the call of start-up, for a run
// from a settings file of the dialog's sound defaults, 640 x 480 windowed unless said
// otherwise; "<any>" stands for hardware values.
std::vector<std::string> ShellStartLines(int width = 640, int height = 480, bool fullscreen = false);
// Waits until a file holds a line equal to `line`; false on timeout.
bool WaitForLine(const std::string& path, const std::string& line, double timeoutSeconds);
// Asks `done` every 50 ms until it answers true; false when the deadline passed first.
bool WaitUntil(const std::function<bool()>& done, double timeoutSeconds);
// Checks a log's lines against expected lines in which "<any>" matches any text:
// line for line, and the same number of lines.
void ExpectLogMatches(const std::vector<std::string>& log, const std::vector<std::string>& expected);
bool FileExists(const std::string& path);

// A connection to an X display on which errors about vanished windows do not end the
// test program; null when the display does not answer.
typedef struct _XDisplay Display;
Display* OpenDisplay(const std::string& name);

// With VEMTRA_REVIEW_PICTURES naming a folder, writes what the server's screen shows
// into <folder>/<name>.png, for a person to look at; otherwise does nothing.
void SaveScreenForReview(const XServer& server, const std::string& name);

// The mean colour of a band of rows of a 24-bit TGA screenshot (rows counted from the
// top of the picture, as fractions of its height).
struct Colour {
    double r = 0, g = 0, b = 0;
};
Colour BandColour(const std::vector<unsigned char>& tga, double top, double bottom);
void Pause(double seconds);
// Seconds since `since`, and a pause until `seconds` after it.
double Seconds(std::chrono::steady_clock::time_point since);
void PauseUntil(std::chrono::steady_clock::time_point since, double seconds);
