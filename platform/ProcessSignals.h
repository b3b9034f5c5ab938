// The requests the system sends the process from outside: to end (SIGINT, SIGTERM,
// SIGHUP on POSIX; Ctrl+C, Ctrl+Break, closing the console, log-off and shut-down on
// Windows) and, on POSIX, the continuation after a stop (SIGCONT). The handlers only
// record what came; the shell, the dialogs, the boxes, start-up and the clock look at
// the record where they can act on it. A request that was ignored when the program
// started (nohup) stays ignored. Installed once by the entry point, before any window.
#pragma once

// Installs the handlers; harmless when called again.
void CatchProcessSignals();

// True once an end request came; it stays true for the rest of the run.
bool TerminationRequested();

// How often the process has been continued after a stop so far (0 on Windows).
unsigned ProcessResumeCount();

// For tests: records an end request as a signal would, or forgets it.
void RequestTermination();
void ForgetTerminationRequest();
