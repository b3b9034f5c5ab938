// i3, a tiling window manager, on a server's display with a minimal configuration of
// the test's own (a font, its control socket, no bar, no key bindings): every window is
// tiled over the whole screen below its title, whatever size it asked for, and a new
// window gets the keyboard focus. Started by the constructor, which waits until i3 has
// taken the screen; stopped on destruction.
#pragma once

#include <string>

#include "tools/common/ScratchFolder.h"

class XServer;

class TilingWindowManager {
  public:
    explicit TilingWindowManager(const XServer& server);
    ~TilingWindowManager();
    TilingWindowManager(const TilingWindowManager&) = delete;
    TilingWindowManager& operator=(const TilingWindowManager&) = delete;

    bool running() const { return ready_; }
    // Closes the focused window as i3's "kill" command does: the window's close request.
    void CloseFocusedWindow();

  private:
    std::string Socket() const { return folder_.path() + "/ipc"; }
    ScratchFolder folder_{"vemtra-i3"}; // configuration and control socket
    int pid_ = -1;
    bool ready_ = false;
};
