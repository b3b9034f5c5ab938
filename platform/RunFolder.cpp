// The run folder on POSIX: /proc/self/exe for the program's folder, the XDG base
// directory rules for the user's folder, and the file system's answers to
// RunFolderSystem.h (the rule itself is RunFolderChoice.cpp's).
#include "platform/RunFolder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/RunFolderSystem.h"

namespace fs = std::filesystem;

namespace {

// Where the installed data lies, seen from the installed program's folder; the build
// derives both from its install layout.
constexpr const char* kInstalledDataFromProgram = VEMTRA_INSTALLED_DATA_FROM_PROGRAM;
constexpr const char* kUserFolderName = "vemtra";

// Follows links, so a link to a folder counts; a path that is missing or can't be examined gives
// false.
bool IsFolder(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Unset and empty variables both come back as "", so callers test only for emptiness.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

// An input that can't be found out stays "" and no error is reported; localAppData is not filled
// here.
RunFolderInputs ReadRunFolderInputs() {
    RunFolderInputs inputs;
    char buffer[PATH_MAX];
    if (::getcwd(buffer, sizeof buffer))
        inputs.workingDirectory = buffer;
    // readlink writes no terminating zero, so one byte of the buffer is kept back for it.
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length > 0) {
        buffer[length] = '\0';
        inputs.programFolder = fs::path(buffer).parent_path().string();
    }
    inputs.xdgDataHome = Environment("XDG_DATA_HOME");
    inputs.home = Environment("HOME");
    if (inputs.home.empty()) {
        const passwd* user = ::getpwuid(::getuid());
        if (user && user->pw_dir)
            inputs.home = user->pw_dir;
    }
    return inputs;
}

std::string InstalledDataFolder(const std::string& programFolder) {
    if (programFolder.empty())
        return "";
    // The ".." parts are folded as text, without asking the file system: /usr/bin with ../share/x
    // becomes /usr/share/x.
    const std::string data =
        (fs::path(programFolder) / kInstalledDataFromProgram).lexically_normal().string();
    return IsFolder(data) ? data : "";
}

std::string UserRunFolder(const RunFolderInputs& inputs) {
    // Relative values of XDG_DATA_HOME are invalid and ignored.
    if (!inputs.xdgDataHome.empty() && inputs.xdgDataHome[0] == '/')
        return (fs::path(inputs.xdgDataHome) / kUserFolderName).lexically_normal().string();
    // A relative home is refused too, since the result must be absolute. EnterRunFolder turns the
    // "" into NoUserFolderReason().
    if (inputs.home.empty() || inputs.home[0] != '/')
        return "";
    return (fs::path(inputs.home) / ".local/share" / kUserFolderName).lexically_normal().string();
}

bool HoldsWritableData(const std::string& folder) {
    const std::string data = folder + "/data";
    // Making an entry in a folder takes both write and search permission. The empty check comes
    // first because "" would otherwise test /data at the root.
    return !folder.empty() && IsFolder(data) && ::access(data.c_str(), W_OK | X_OK) == 0;
}

// Works upwards to the nearest existing folder, then creates downwards: with only /home/u there,
// /home/u/a/b makes a, then b. Existing folders keep their permissions.
std::string MakeFolders(const std::string& path) {
    if (IsFolder(path))
        return "";
    const fs::path parent = fs::path(path).parent_path();
    // The root is its own parent; the comparison ends the recursion there.
    if (!parent.empty() && parent != fs::path(path))
        if (std::string reason = MakeFolders(parent.string()); !reason.empty())
            return reason;
    // Another process may create the folder after the check above, so EEXIST on a real folder is
    // success.
    if (::mkdir(path.c_str(), 0700) == 0 || (errno == EEXIST && IsFolder(path)))
        return "";
    return path + ": " + (errno == EEXIST ? "it is not a folder" : std::strerror(errno));
}

std::string ChangeFolder(const std::string& folder) {
    if (::chdir(folder.c_str()) != 0)
        return folder + ": " + std::strerror(errno);
    return "";
}

std::string NoUserFolderReason() {
    return "there is no home folder ($XDG_DATA_HOME and $HOME name none)";
}

std::vector<std::string> SubfolderNames(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // With the error code, an unreadable folder yields an empty range instead of an exception.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        if (entry.is_directory(error))
            names.push_back(entry.path().filename().string());
    return names;
}

// An absolute `name` would replace `folder` entirely, so pass relative names.
std::string JoinPath(const std::string& folder, const std::string& name) {
    return (fs::path(folder) / name).string();
}
