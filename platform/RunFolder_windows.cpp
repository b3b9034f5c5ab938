// The run folder on Windows: the program's own folder from the system, the user's folder
// under the local application data folder (%LOCALAPPDATA%\Vemtra), and the file system's
// answers to RunFolderSystem.h (the rule itself is RunFolderChoice.cpp's). Paths are
// UTF-8 and reach the system through its wide-character calls.
#include "platform/RunFolder.h"

#include <windows.h>

#include <shlobj.h>

#include <string>
#include <vector>

#include "platform/RunFolderSystem.h"
#include "platform/WideText.h"

namespace {

// Where the installed pictures and music lie, seen from the installed program's folder.
constexpr const char* kInstalledDataFromProgram = VEMTRA_INSTALLED_DATA_FROM_PROGRAM;
constexpr const char* kUserFolderName = "Vemtra";

// An empty or undecodable path gets the same value as a failed lookup, so callers have one failure
// to test.
DWORD Attributes(const std::string& path) {
    const std::wstring name = WideFromUtf8(path);
    return name.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(name.c_str());
}

bool IsFolder(const std::string& path) {
    const DWORD attributes = Attributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Only drive paths pass: "C:\Users" does, while "C:Users", "\Users" and "\\server\share" do not.
bool IsAbsolute(const std::string& path) {
    return path.size() >= 3 && path[1] == ':' && (path[2] == '\\' || path[2] == '/');
}

// The system's own words for an error code, as UTF-8 without the trailing line end.
std::string SystemErrorText(DWORD error) {
    wchar_t* text = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text and stores its address in
    // `text`, hence the cast of a pointer to the pointer.
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string result =
        length > 0 ? Utf8FromWide(std::wstring(text, length)) : "error " + std::to_string(error);
    // The buffer belongs to this function and is freed only after `result` has its copy; when no
    // message was found the pointer is still null, which LocalFree accepts.
    LocalFree(text);
    while (!result.empty() && (result.back() == '\n' || result.back() == '\r' || result.back() == ' '))
        result.pop_back();
    return result;
}

// Adds a backslash only where one is lacking: "C:\" and "data" give "C:\data". An empty folder
// would give "\data", at the root of the current drive, which is why InstalledDataFolder turns
// empty input away first.
std::string Joined(const std::string& folder, const std::string& name) {
    if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/'))
        return folder + name;
    return folder + "\\" + name;
}

} // namespace

RunFolderInputs ReadRunFolderInputs() {
    RunFolderInputs inputs;
    wchar_t buffer[MAX_PATH * 4];
    const DWORD length = GetCurrentDirectoryW(MAX_PATH * 4, buffer);
    // When the buffer is too small the call returns the size it needs and no path, so a length at
    // or above the buffer's size leaves the field empty.
    if (length > 0 && length < MAX_PATH * 4)
        inputs.workingDirectory = Utf8FromWide(buffer);
    const DWORD programLength = GetModuleFileNameW(nullptr, buffer, MAX_PATH * 4);
    // This call cuts a long path and returns the full buffer size, so a length equal to that size
    // means a cut name and is refused.
    if (programLength > 0 && programLength < MAX_PATH * 4) {
        const std::string program = Utf8FromWide(buffer);
        const size_t slash = program.find_last_of('\\');
        // The separator is dropped too: "C:\Games\demo.exe" becomes "C:\Games".
        if (slash != std::string::npos)
            inputs.programFolder = program.substr(0, slash);
    }
    PWSTR folder = nullptr;
    if (SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &folder) == S_OK)
        inputs.localAppData = Utf8FromWide(folder);
    // The caller must free this string whether or not the lookup succeeded; null is allowed.
    CoTaskMemFree(folder);
    return inputs;
}

std::string InstalledDataFolder(const std::string& programFolder) {
    if (programFolder.empty())
        return "";
    const std::string data = Joined(programFolder, kInstalledDataFromProgram);
    return IsFolder(data) ? data : "";
}

std::string UserRunFolder(const RunFolderInputs& inputs) {
    // An empty result tells the caller there is no user folder; NoUserFolderReason holds the text
    // for that case.
    if (!IsAbsolute(inputs.localAppData))
        return "";
    return Joined(inputs.localAppData, kUserFolderName);
}

// A data\ the demo can write in is a folder without the read-only mark in which a file can
// be made (the file is gone again at once).
bool HoldsWritableData(const std::string& folder) {
    const std::string data = folder + "\\data";
    if (folder.empty() || !IsFolder(data))
        return false;
    const std::wstring probe = WideFromUtf8(data + "\\.vemtra-write-test");
    // CREATE_NEW never touches a file already there, and FILE_FLAG_DELETE_ON_CLOSE ties the
    // probe's removal to the CloseHandle below.
    const HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    // A probe file that already exists counts as a yes, with no second attempt.
    if (file == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_FILE_EXISTS;
    CloseHandle(file);
    return true;
}

// Creates missing parents first by calling itself on the shorter path, and returns the first
// failure's reason or an empty string on success.
std::string MakeFolders(const std::string& path) {
    if (IsFolder(path))
        return "";
    const size_t slash = path.find_last_of("\\/");
    // A separator at index 2 is the one after the drive, so "C:\a\b" recurses to "C:\a" and stops
    // there, never trying to create "C:".
    if (slash != std::string::npos && slash > 2)
        if (std::string reason = MakeFolders(path.substr(0, slash)); !reason.empty())
            return reason;
    const std::wstring name = WideFromUtf8(path);
    // The second IsFolder accepts a folder that someone else created since the first check.
    if (!name.empty() && (CreateDirectoryW(name.c_str(), nullptr) || IsFolder(path)))
        return "";
    const DWORD error = GetLastError();
    return path + ": " + (error == ERROR_ALREADY_EXISTS ? "it is not a folder" : SystemErrorText(error));
}

// The working directory belongs to the whole process, so relative paths on every thread resolve
// against the new folder afterwards.
std::string ChangeFolder(const std::string& folder) {
    const std::wstring name = WideFromUtf8(folder);
    if (name.empty() || !SetCurrentDirectoryW(name.c_str()))
        return folder + ": " + SystemErrorText(GetLastError());
    return "";
}

std::string NoUserFolderReason() {
    return "there is no local application data folder (%LOCALAPPDATA%)";
}

std::vector<std::string> SubfolderNames(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW entry;
    const std::wstring pattern = WideFromUtf8(Joined(folder, "*"));
    const HANDLE search = pattern.empty() ? INVALID_HANDLE_VALUE : FindFirstFileW(pattern.c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    // FindFirstFileW has already filled `entry`, so the body must run before the first
    // FindNextFileW. Names come in the file system's order, unsorted.
    do {
        const std::string name = Utf8FromWide(entry.cFileName);
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name != "." && name != "..")
            names.push_back(name);
    } while (FindNextFileW(search, &entry));
    FindClose(search);
    return names;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    return Joined(folder, name);
}
