// File access for the whole program, on the system's paths turned native by
// FolderRedirections.h. Paths stay relative to the working directory, except in the
// folders sent elsewhere with RedirectFolder (an installed demo's pictures and music).
#pragma once

#include <cstddef>
#include <string>

#include "platform/FileHandle.h"
#include "platform/FolderRedirections.h"

// fopen on the native path; an empty handle when the file cannot be opened.
FileHandle OpenFile(const char* path, const char* mode);
// fopen of a path that is native already (NativePath's result, in UTF-8): on Windows
// through the wide-character call, so that every name is found.
FileHandle OpenNativeFile(const char* nativePath, const char* mode);

// Creates one directory; false when it could not be made (an existing one included).
bool MakeDirectory(const char* path);

// Deletes one file; false when there was nothing to delete or it could not be deleted.
bool RemoveFile(const char* path);

// Replaces the file at `path` with `size` bytes so that it is never seen damaged: the
// bytes go to a new file beside it, are flushed to the disk, and the new file is
// renamed over the old one. The new file gets the permissions a new file gets. False
// when any step fails, also when a folder on the way is a link; the old file (or its
// absence) is then left exactly as it was and no temporary file remains (a process
// killed midway leaves one: RemoveInterruptedReplacements, RunFolderFiles.h).
bool ReplaceFile(const char* path, const void* bytes, size_t size);
