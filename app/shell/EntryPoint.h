// The program's entry: the log, the configuration dialog, the window class, the
// passes of window, hardware report, start-up, message loop and shut-down, and the
// clean-up at the end. Returns the process's exit code.
#pragma once

int RunVemtra();

// The hardware report of a pass, written to the shell's log.
void WriteHardwareReport();
