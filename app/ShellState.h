// Globals of the application shell, all on the one thread. The entry point writes
// them; the window procedure, the dialogs and TerminateApplication read them.
#pragma once

class Log;

struct ShellState {
    Log* log = nullptr;                      // the one log (logger handle of the shell)
    int showLogOnExit = 0;                   // set by "Show Log": open the log in the desktop at exit
    int keepRunning = 0;                     // while 1 after a pass, the window and demo start again
    int windowFullscreen = 0;                // the configured fullscreen choice, copied before every window
    int exitCode = 0;                        // -1 once start-up ran out of memory, else 0
    const unsigned char* renderer = nullptr; // glGetString results of the hardware report
    const unsigned char* vendor = nullptr;
    const unsigned char* version = nullptr;
};

extern ShellState shell;
