// Weston, the reference Wayland compositor, as a viewer's desktop for X programs: Weston
// with its desktop shell and XWayland, on its X11 back-end inside an Xvfb of the test's
// own. Weston's headless back-end has no seat, so no keyboard could reach a program
// there; here keys pressed on the Xvfb reach Weston's seat as a keyboard's would, and
// Weston hands them to the window it activated. The demo runs on the XWayland display
// with the Wayland socket in its environment, as on any Wayland desktop. Started by the
// constructor, which waits for XWayland to take clients; stopped on destruction.
#pragma once

#include <string>
#include <vector>

#include "tools/common/ScratchFolder.h"
#include "tools/common/XvfbServer.h"

class WestonDesktop {
  public:
    // An output of the Xvfb's size, 1280 x 1024.
    WestonDesktop();
    ~WestonDesktop();
    WestonDesktop(const WestonDesktop&) = delete;
    WestonDesktop& operator=(const WestonDesktop&) = delete;

    bool running() const { return !display_.empty(); }
    // XWayland's display, for X programs; "" when the desktop did not start.
    const std::string& display() const { return display_; }
    // WAYLAND_DISPLAY and XDG_RUNTIME_DIR, for programs on the desktop.
    std::vector<std::string> Environment() const;
    // The Xvfb whose screen shows Weston's output: what the viewer sees.
    const XServer& screen() const { return screen_; }
    // Holds a key on the viewer's keyboard for a while.
    void HoldKey(const std::string& key, double seconds);
    // What went wrong, for failure messages: Weston's log.
    std::string Describe() const;

  private:
    XvfbServer screen_;
    ScratchFolder runtime_{"vemtra-weston"}; // the runtime folder: socket, log
    int pid_ = -1;
    std::string display_;
};
