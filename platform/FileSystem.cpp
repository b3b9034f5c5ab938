// File system helpers on POSIX.
#include "platform/FileSystem.h"

#include <sys/stat.h>
#include <unistd.h>

std::string NativePath(const char* path) {
    std::string native(path ? path : "");
    for (char& c : native)
        if (c == '\\')
            c = '/';
    return native;
}

FILE* OpenFile(const char* path, const char* mode) {
    return std::fopen(NativePath(path).c_str(), mode);
}

bool MakeDirectory(const char* path) {
    return ::mkdir(NativePath(path).c_str(), 0777) == 0;
}

bool RemoveFile(const char* path) {
    return ::unlink(NativePath(path).c_str()) == 0;
}
