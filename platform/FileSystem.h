// File access for the whole program. The system writes its paths with backslashes
// ("data\textures\font.jpg"); this is the one place that turns them into the
// file system's slashes. Paths stay relative to the working directory.
#pragma once

#include <cstdio>
#include <string>

// The path with every '\' replaced by '/'.
std::string NativePath(const char* path);

// fopen on the native path; nullptr when the file cannot be opened.
FILE* OpenFile(const char* path, const char* mode);

// Creates one directory; false when it could not be made (an existing one included).
bool MakeDirectory(const char* path);

// Deletes one file; false when there was nothing to delete or it could not be deleted.
bool RemoveFile(const char* path);
