// What the program says in a box, and the exit code it ends with, when it cannot have
// its run folder: an installed demo whose own folder cannot be made, or a folder in
// which another demo already runs. Nothing is written then, not even the log.
#pragma once

#include <string>

// Exit code when the run folder cannot be had (1).
constexpr int kRunFolderUnavailable = 1;

// `reason`: the folder that could not be made and why (from EnterRunFolder).
std::string RunFolderFailureText(const std::string& reason);
// `folder`: the run folder in use.
std::string RunFolderInUseText(const std::string& folder);
