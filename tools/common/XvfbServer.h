// Xvfb with one 1280 x 1024 x 24 screen, on a display of its own: the X server every
// test and tool that needs a private screen starts (the dialog tests, the end-to-end
// runs, the whole-demo benchmark). It offers no screen size but its own.
#pragma once

#include <string>
#include <vector>

#include "tools/common/XServer.h"

class XvfbServer : public XServer {
  public:
    // Extra arguments, e.g. {"-extension", "GLX"} for a server without OpenGL.
    explicit XvfbServer(const std::vector<std::string>& extraArguments = {});
};
