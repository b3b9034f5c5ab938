// Xvfb (see XvfbServer.h).
#include "tools/common/XvfbServer.h"

// Puts the caller's arguments after the fixed ones, then hands the list to Start, which expects
// the program name first.
XvfbServer::XvfbServer(const std::vector<std::string>& extraArguments) {
    std::vector<std::string> arguments = {"Xvfb",      "-screen", "0",       "1280x1024x24",
                                          "-nolisten", "tcp",     "-noreset"};
    arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
    Start(arguments);
}
