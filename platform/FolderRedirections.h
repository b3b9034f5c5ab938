// The system writes its paths with backslashes ("data\\textures\\font.jpg"); this is
// the one place that turns them into the file system's own separators ('/' on POSIX,
// '\\' on Windows) and sends the folders an installed demo reads from its installed tree
// (its pictures and music) there. The redirections are set at start-up, before any
// file access, and only read after that.
#pragma once

#include <string>

// The path with the system's separators, and a redirected folder's prefix replaced.
std::string NativePath(const char* path);

// From now on, a path inside the relative folder `from` ("data/textures", either
// separator) is read and written inside the folder `to` instead.
void RedirectFolder(const std::string& from, const std::string& to);
// Takes every redirection back (for tests that set some).
void ForgetRedirectedFolders();
