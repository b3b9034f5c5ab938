// File system helpers on POSIX.
#include "platform/FileSystem.h"

#include "platform/RunFolderFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>
#include <vector>

FileHandle OpenFile(const char* path, const char* mode) {
    return FileHandle(std::fopen(NativePath(path).c_str(), mode));
}

FileHandle OpenNativeFile(const char* nativePath, const char* mode) {
    return FileHandle(std::fopen(nativePath, mode));
}

bool MakeDirectory(const char* path) {
    return ::mkdir(NativePath(path).c_str(), 0777) == 0;
}

bool RemoveFile(const char* path) {
    return ::unlink(NativePath(path).c_str()) == 0;
}

namespace {

// Writes everything, across partial writes and interruptions.
bool WriteAll(int fd, const unsigned char* bytes, size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// The folder part of a path ("." for a bare file name), for flushing the rename.
std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

bool ReplaceFile(const char* path, const void* bytes, size_t size) {
    const std::string target = NativePath(path);
    // The new file is made in the target's own folder, reached through real folders.
    if (!IsRunFolderFolder(FolderOf(target).c_str()))
        return false;
    std::string temporary = target + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return false;
    // The new file gets the permissions a new file gets, whatever the old one had (a
    // file of mode 000 would otherwise be saved unreadable again).
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const mode_t mode = 0666 & ~mask;
    bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, static_cast<const unsigned char*>(bytes), size) &&
              ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename itself reaches the disk with the folder; a failure here loses nothing.
    const int folder = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}
