// Globals of the application shell, all on the one thread. The shells in app/shell
// (RunVemtra, the headless OffscreenDemo) write them, TerminateApplication and the
// error dialog one field each (as marked); the window procedure and the dialogs read
// them.
#pragma once

class Log;

struct ShellState {
    Log* log = nullptr;       // the one log: RunVemtra (or the headless shell's Open) sets and clears it
    int showLogOnExit = 0;    // the error dialog's "Show Log": open the log in the desktop at exit
    int keepRunning = 0;      // 1 from RunVemtra (or the headless Start) while the window and demo start
                              // again after a pass; 0 from TerminateApplication or a failed window
    int windowFullscreen = 0; // RunVemtra: the configured fullscreen choice, copied before every window
    int exitCode = 0;         // RunVemtra sets 0; kOutOfMemoryExitCode once the run ran out of memory
    const unsigned char* renderer = nullptr; // WriteHardwareReport: glGetString results of the report
    const unsigned char* vendor = nullptr;
    const unsigned char* version = nullptr;
};

extern ShellState shell;
