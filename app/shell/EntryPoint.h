// The program's entry: the log, the configuration dialog, the window class, the
// passes of window, hardware report, start-up, message loop and shut-down, and the
// clean-up at the end. Returns the process's exit code.
#pragma once

// The exit code of a run that ran out of memory before its first frame (255 to the
// shell), wherever it ran out: the code of a run the machine could not carry, never
// the 0 of a run that only missed a file. EntryPoint.cpp tells the rule.
constexpr int kOutOfMemoryExitCode = -1;

int RunVemtra();

// The hardware report of a pass, written to the shell's log.
void WriteHardwareReport();
