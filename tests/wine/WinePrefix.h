// Wine for the Windows build's tests: one Wine prefix for the whole test program, made
// by wineboot once and removed at its end, and the environment a Windows program of the
// tests runs in (no question about Mono or Gecko, no Wine messages on the terminal).
#pragma once

#include <string>
#include <vector>

#include "tools/common/ScratchFolder.h"

class WinePrefix {
  public:
    WinePrefix();  // wineboot -i in a scratch folder
    ~WinePrefix(); // wineserver -k, then the folder goes
    bool ready() const { return ready_; }
    const std::string& path() const { return folder_.path(); }
    // The environment of a Windows program, DISPLAY aside, with extra NAME=value entries.
    std::vector<std::string> Environment(const std::vector<std::string>& extra = {}) const;
    // Runs a Windows program to its end and every program it started (wineserver -w) on
    // `display`; its exit code, or -1000 when it could not be started.
    int Run(const std::vector<std::string>& arguments, const std::string& display) const;
    // Ends what still runs in the prefix (between tests on different X servers).
    void EndPrograms() const;
    // A path inside the prefix's drive C: ("Program Files/Vemtra"), as a Linux path.
    std::string DriveC(const std::string& inside) const { return path() + "/drive_c/" + inside; }
    // The user's %LOCALAPPDATA% as a Linux path ("" before the first start made it).
    std::string LocalAppData() const;

  private:
    ScratchFolder folder_{"vemtra-wine"};
    bool ready_ = false;
};
