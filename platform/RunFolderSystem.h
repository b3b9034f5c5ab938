// What choosing and entering the run folder asks of the system. RunFolder.cpp (POSIX)
// and RunFolder_windows.cpp answer it; RunFolderChoice.cpp makes the choice with it, so
// that the rule is written once for both systems. Start-up only, on the main thread.
#pragma once

#include <string>
#include <vector>

// True when `folder` holds a data folder the demo can make data/shots in.
bool HoldsWritableData(const std::string& folder);

// Creates `path` and the folders above it that are missing, private to the user; "" on
// success, otherwise which folder could not be made and why.
std::string MakeFolders(const std::string& path);

// Makes `folder` the working directory; "" on success, otherwise the folder and why not.
std::string ChangeFolder(const std::string& folder);

// Why an installed program whose user has no folder of the system's kind cannot run.
std::string NoUserFolderReason();

// The names of the folders directly inside `folder` (none when it cannot be read).
std::vector<std::string> SubfolderNames(const std::string& folder);

// `name` inside `folder`, joined with the system's separator.
std::string JoinPath(const std::string& folder, const std::string& name);
