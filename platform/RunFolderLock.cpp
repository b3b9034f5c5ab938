// The run folder's lock: flock on POSIX (per open file, so nothing else in the process
// can drop it), LockFileEx on Windows.
#include "platform/RunFolderLock.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

const char* const kRunFolderLockName = "Vemtra.lock";

#ifdef _WIN32

RunFolderLock::~RunFolderLock() {
    if (handle_)
        CloseHandle(static_cast<HANDLE>(handle_));
}

RunFolderLock::Result RunFolderLock::Acquire() {
    // Never through a link; only a plain file on disk is locked.
    HANDLE file =
        CreateFileA(kRunFolderLockName, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return Result::Failed;
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(file, &info) ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) ||
        GetFileType(file) != FILE_TYPE_DISK) {
        CloseHandle(file);
        return Result::Failed;
    }
    OVERLAPPED whole = {};
    if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD,
                    &whole)) {
        const DWORD error = GetLastError();
        CloseHandle(file);
        return error == ERROR_LOCK_VIOLATION ? Result::InUse : Result::Failed;
    }
    handle_ = file;
    return Result::Locked;
}

#else

RunFolderLock::~RunFolderLock() {
    if (fd_ >= 0)
        ::close(fd_); // the lock goes with the file
}

RunFolderLock::Result RunFolderLock::Acquire() {
    // Never through a link, never blocking on a FIFO; only a plain file is locked.
    const int fd =
        ::open(kRunFolderLockName, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0)
        return Result::Failed;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return Result::Failed;
    }
    int locked;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const bool inUse = errno == EWOULDBLOCK;
        ::close(fd);
        return inUse ? Result::InUse : Result::Failed;
    }
    fd_ = fd;
    return Result::Locked;
}

#endif
