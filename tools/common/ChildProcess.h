// Other programs started from the tools and tests (X servers, window managers, the
// demo, command lines whose output is wanted), on posix_spawn. Called from the main
// thread of a test or tool program; nothing here waits without a bound except
// StopProcess, which ends the process first.
#pragma once

#include <string>
#include <vector>

// Pointers to the strings with a null pointer at the end, as posix_spawn takes its
// arguments and environment; valid as long as the strings are not changed.
std::vector<char*> ArgumentVector(std::vector<std::string>& strings);
// This process's environment as NAME=value entries.
std::vector<std::string> CurrentEnvironment();
// The environment with DISPLAY set to `display` (any other DISPLAY entry left out).
std::vector<std::string> EnvironmentWithDisplay(const std::string& display);
// Starts arguments[0] (looked up in PATH) with standard output and error thrown away.
// The child inherits every descriptor without close-on-exec but `closeInChild`.
// The process id, or -1 when it could not be started.
int SpawnQuiet(std::vector<std::string> arguments, const std::vector<std::string>& environment,
               int closeInChild = -1);
// Ends a process started here (SIGTERM) and waits for it; does nothing for pid <= 0.
void StopProcess(int pid);
// What a shell command line printed on standard output, without trailing newlines and
// spaces. The command is the caller's own text: nothing from outside goes into it.
std::string CommandOutput(const std::string& command);
