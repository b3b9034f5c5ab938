// The files the demo writes in its run folder (the log, the settings, the shots and
// their folder) are its own: they are reached only through real folders and are only
// ever plain files. A link in their place, or on the way to them, is never followed out
// of the folder, and a FIFO, device or folder in their place is refused at once rather
// than blocked on or read as settings. Paths are the system's (backslashes), relative
// to the run folder; any thread.
#pragma once

#include <string>

#include "platform/FileHandle.h"

// Opens a plain file with the standard I/O mode `mode` ("r", "rb", "w", "wb", "a", "ab"):
// "w" creates or empties it, "a" creates it or appends to it. An empty handle when it
// cannot be opened or is not a plain file reached through real folders ("w" then
// empties nothing).
FileHandle OpenRunFolderFile(const char* path, const char* mode);

// Whether `path` is a folder reached through real folders, itself no link.
bool IsRunFolderFolder(const char* path);

// Deletes `path` when it is a plain file reached through real folders; false when it
// was not deleted (missing, a link, a folder, ...).
bool RemoveRunFolderFile(const char* path);

// ReplaceFile (FileSystem.h) writes a new file named after its target with a dot and
// six letters or digits. A save stopped before its rename leaves that file behind:
// this removes, in `folder`, every such plain file whose target name `isTarget`
// accepts, and answers how many went.
int RemoveInterruptedReplacements(const char* folder, bool (*isTarget)(const std::string& name));

// Whether `name` is the temporary name ReplaceFile gives a new file of `target`.
bool IsReplacementName(const std::string& name, std::string* target);
