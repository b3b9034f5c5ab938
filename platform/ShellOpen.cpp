// OpenWithDesktop on posix_spawn: the program is not waited for.
#include "platform/ShellOpen.h"

#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <climits>

#include <string>

#include "platform/FileSystem.h"

extern char** environ;

void OpenWithDesktop(const char* path) {
    std::string file = NativePath(path);
    // The desktop's viewer does not start in our folder: hand it the whole path.
    char folder[PATH_MAX];
    if (!file.empty() && file[0] != '/' && ::getcwd(folder, sizeof folder))
        file = std::string(folder) + "/" + file;
    char program[] = "xdg-open";
    char* argv[] = {program, file.data(), nullptr};
    // Nobody waits for the viewer: let the system reap it.
    signal(SIGCHLD, SIG_IGN);
    pid_t pid = 0;
    posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
}
