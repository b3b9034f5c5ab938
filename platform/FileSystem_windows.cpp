// File system helpers on Windows. Paths are native with backslashes; names are UTF-8 and
// reach the system as UTF-16 through its wide-character calls. Files open in the mode
// the caller names: text ("w", the log, with CRLF line ends) or binary ("rb", "wb").
#include "platform/FileSystem.h"

#include <windows.h>

#include <cstdio>
#include <utility>
#include <vector>

#include "platform/WideText.h"

FileHandle OpenFile(const char* path, const char* mode) {
    return OpenNativeFile(NativePath(path).c_str(), mode);
}

FileHandle OpenNativeFile(const char* nativePath, const char* mode) {
    const std::wstring name = WideFromUtf8(nativePath ? nativePath : "");
    const std::wstring wideMode = WideFromUtf8(mode ? mode : "");
    if (name.empty() || wideMode.empty())
        return FileHandle();
    return FileHandle(_wfopen(name.c_str(), wideMode.c_str()));
}

bool MakeDirectory(const char* path) {
    const std::wstring name = WideFromUtf8(NativePath(path));
    return !name.empty() && CreateDirectoryW(name.c_str(), nullptr) != 0;
}

bool RemoveFile(const char* path) {
    const std::wstring name = WideFromUtf8(NativePath(path));
    return !name.empty() && DeleteFileW(name.c_str()) != 0;
}

bool ReplaceFile(const char* path, const void* bytes, size_t size) {
    const std::wstring target = WideFromUtf8(NativePath(path));
    if (target.empty() || size > MAXDWORD)
        return false;
    // A new file of our own beside the old one: a name no other file has.
    std::wstring temporary;
    HANDLE file = INVALID_HANDLE_VALUE;
    for (unsigned attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = target + L"." + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(attempt) +
                    L".tmp";
        file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
        if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS)
            return false;
    }
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    bool ok = WriteFile(file, bytes, static_cast<DWORD>(size), &written, nullptr) && written == size &&
              FlushFileBuffers(file);
    ok = CloseHandle(file) && ok;
    ok = ok &&
         MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!ok) {
        DeleteFileW(temporary.c_str());
        return false;
    }
    return true;
}
