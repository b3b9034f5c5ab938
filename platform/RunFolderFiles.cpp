// The run folder's own files: on POSIX each folder on the way is opened with
// O_NOFOLLOW | O_DIRECTORY from the one before it and the file itself with O_NOFOLLOW |
// O_NONBLOCK, then its type is checked on the open descriptor; on Windows every part of
// the path is checked for a reparse point and the file is opened as a reparse point
// itself, then checked to be a file on disk.
#include "platform/RunFolderFiles.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/FileSystem.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#endif

namespace {

constexpr size_t kReplacementSuffix = 7; // ".XXXXXX"

// How the file is opened, from a standard I/O mode.
enum class Access { Read, Write, Append };

Access AccessOf(const char* mode) {
    return mode[0] == 'w' ? Access::Write : mode[0] == 'a' ? Access::Append : Access::Read;
}

#ifdef _WIN32

// The parts of a native path, "" parts and "." dropped.
std::vector<std::string> PartsOf(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        std::string part = path.substr(start, end - start);
        if (!part.empty() && part != ".")
            parts.push_back(std::move(part));
        start = end + 1;
    }
    return parts;
}

std::wstring Wide(const std::string& text) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
    std::wstring wide(length > 0 ? length : 1, L'\0');
    if (length > 0)
        MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, wide.data(), length);
    wide.resize(wide.size() - 1);
    return wide;
}

// Whether every folder of `parts` up to (not including) `count` is a folder and no
// reparse point (a link or junction).
bool RealFolders(const std::vector<std::string>& parts, size_t count, bool absolute) {
    std::string prefix = absolute ? "/" : "";
    for (size_t i = 0; i < count; ++i) {
        prefix += parts[i];
        const DWORD attributes = GetFileAttributesW(Wide(prefix).c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY) ||
            (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
            return false;
        prefix += "/";
    }
    return true;
}

bool IsAbsolute(const std::string& path) {
    return (!path.empty() && path[0] == '/') || (path.size() > 1 && path[1] == ':');
}

bool RealFoldersOf(const std::string& native, bool includingLast) {
    const std::vector<std::string> parts = PartsOf(native);
    if (IsAbsolute(native))
        return true; // a redirected folder outside the run folder is taken as it is
    return RealFolders(parts, includingLast ? parts.size() : (parts.empty() ? 0 : parts.size() - 1), false);
}

bool IsPlainFile(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION info;
    return GetFileInformationByHandle(file, &info) &&
           !(info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) &&
           GetFileType(file) == FILE_TYPE_DISK;
}

#else

// The folder that holds the last part of `native`, opened without following a link on
// the way (from the working directory for a relative path); -1 when a part is no real
// folder. `leaf` points at the last part inside `native`; with `lastIsFolder` every part
// is a folder and the last one is opened. Allocates nothing: the log opens its file
// this way after running out of memory.
int OpenHoldingFolder(const std::string& native, const char*& leaf, bool lastIsFolder) {
    const size_t slash = native.rfind('/');
    const size_t leafStart = slash == std::string::npos ? 0 : slash + 1;
    const size_t foldersEnd = lastIsFolder ? native.size() : leafStart;
    leaf = native.c_str() + leafStart;
    if (!lastIsFolder && *leaf == '\0')
        return -1;
    // A redirected folder outside the run folder is reached as the system shows it.
    if (!native.empty() && native[0] == '/') {
        const std::string folder = lastIsFolder ? native : native.substr(0, slash == 0 ? 1 : slash);
        return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    int folder = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    size_t start = 0;
    while (folder >= 0 && start < foldersEnd) {
        size_t end = native.find('/', start);
        if (end == std::string::npos || end > foldersEnd)
            end = foldersEnd;
        const size_t length = end - start;
        char part[NAME_MAX + 1];
        if (length > NAME_MAX) {
            ::close(folder);
            return -1;
        }
        native.copy(part, length, start);
        part[length] = '\0';
        start = end + 1;
        if (length == 0 || std::strcmp(part, ".") == 0)
            continue;
        const int next = ::openat(folder, part, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        ::close(folder);
        folder = next;
    }
    return folder;
}

#endif

} // namespace

bool IsReplacementName(const std::string& name, std::string* target) {
    if (name.size() <= kReplacementSuffix || name[name.size() - kReplacementSuffix] != '.')
        return false;
    for (size_t i = name.size() - kReplacementSuffix + 1; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i])))
            return false;
    if (target)
        *target = name.substr(0, name.size() - kReplacementSuffix);
    return true;
}

#ifdef _WIN32

FileHandle OpenRunFolderFile(const char* path, const char* mode) {
    const std::string native = NativePath(path);
    if (!RealFoldersOf(native, false))
        return FileHandle();
    const Access access = AccessOf(mode);
    const DWORD rights = access == Access::Read     ? GENERIC_READ
                         : access == Access::Append ? FILE_APPEND_DATA
                                                    : GENERIC_WRITE;
    HANDLE file =
        CreateFileW(Wide(native).c_str(), rights, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, access == Access::Read ? OPEN_EXISTING : OPEN_ALWAYS,
                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return FileHandle();
    if (!IsPlainFile(file) || (access == Access::Write && !SetEndOfFile(file))) {
        CloseHandle(file);
        return FileHandle();
    }
    int flags = access == Access::Read     ? _O_RDONLY
                : access == Access::Append ? (_O_WRONLY | _O_APPEND)
                                           : _O_WRONLY;
    if (!std::strchr(mode, 'b'))
        flags |= _O_TEXT;
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), flags);
    if (fd < 0) {
        CloseHandle(file);
        return FileHandle();
    }
    FILE* stream = _fdopen(fd, mode);
    if (!stream)
        _close(fd);
    return FileHandle(stream);
}

bool IsRunFolderFolder(const char* path) {
    return RealFoldersOf(NativePath(path), true);
}

bool RemoveRunFolderFile(const char* path) {
    const std::string native = NativePath(path);
    if (!RealFoldersOf(native, false))
        return false;
    const std::wstring wide = Wide(native);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES ||
        (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE)))
        return false;
    return DeleteFileW(wide.c_str()) != 0;
}

int RemoveInterruptedReplacements(const char* folder, bool (*isTarget)(const std::string& name)) {
    const std::string native = NativePath(folder);
    if (!RealFoldersOf(native, true))
        return 0;
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileW(Wide(native + "/*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return 0;
    int removed = 0;
    do {
        char name[MAX_PATH * 3];
        if (WideCharToMultiByte(CP_UTF8, 0, entry.cFileName, -1, name, sizeof name, nullptr, nullptr) <= 0)
            continue;
        std::string target;
        if ((entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) ||
            !IsReplacementName(name, &target) || !isTarget(target))
            continue;
        if (DeleteFileW(Wide(native + "/" + name).c_str()))
            ++removed;
    } while (FindNextFileW(search, &entry));
    FindClose(search);
    return removed;
}

#else

FileHandle OpenRunFolderFile(const char* path, const char* mode) {
    const std::string native = NativePath(path);
    const char* leaf = nullptr;
    const int folder = OpenHoldingFolder(native, leaf, false);
    if (folder < 0)
        return FileHandle();
    const Access access = AccessOf(mode);
    int flags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    flags |= access == Access::Read     ? O_RDONLY
             : access == Access::Append ? (O_WRONLY | O_CREAT | O_APPEND)
                                        : (O_WRONLY | O_CREAT);
    const int fd = ::openat(folder, leaf, flags, 0666);
    ::close(folder);
    if (fd < 0)
        return FileHandle();
    struct stat info;
    // Emptied only once it is known to be a plain file; blocking from now on.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        (access == Access::Write && ::ftruncate(fd, 0) != 0) ||
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return FileHandle();
    }
    FILE* stream = ::fdopen(fd, mode);
    if (!stream)
        ::close(fd);
    return FileHandle(stream);
}

bool IsRunFolderFolder(const char* path) {
    const std::string native = NativePath(path);
    const char* leaf = nullptr;
    const int folder = OpenHoldingFolder(native, leaf, true);
    if (folder < 0)
        return false;
    ::close(folder);
    return true;
}

bool RemoveRunFolderFile(const char* path) {
    const std::string native = NativePath(path);
    const char* leaf = nullptr;
    const int folder = OpenHoldingFolder(native, leaf, false);
    if (folder < 0)
        return false;
    struct stat info;
    const bool removed = ::fstatat(folder, leaf, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
                         ::unlinkat(folder, leaf, 0) == 0;
    ::close(folder);
    return removed;
}

int RemoveInterruptedReplacements(const char* folder, bool (*isTarget)(const std::string& name)) {
    const std::string native = NativePath(folder);
    const char* leaf = nullptr;
    const int fd = OpenHoldingFolder(native, leaf, true);
    if (fd < 0)
        return 0;
    const int listing = ::dup(fd);
    DIR* entries = listing >= 0 ? ::fdopendir(listing) : nullptr;
    if (!entries) {
        if (listing >= 0)
            ::close(listing);
        ::close(fd);
        return 0;
    }
    int removed = 0;
    while (const dirent* entry = ::readdir(entries)) {
        std::string target;
        struct stat info;
        if (IsReplacementName(entry->d_name, &target) && isTarget(target) &&
            ::fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
            ::unlinkat(fd, entry->d_name, 0) == 0)
            ++removed;
    }
    ::closedir(entries);
    ::close(fd);
    return removed;
}

#endif
