// The run folder on POSIX: /proc/self/exe for the program's folder, the XDG base
// directory rules for the user's folder.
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

#include "platform/FileSystem.h"

namespace fs = std::filesystem;

namespace {

// Where the installed data lies, seen from the installed program's folder; the build
// derives both from its install layout.
constexpr const char* kInstalledDataFromProgram = VEMTRA_INSTALLED_DATA_FROM_PROGRAM;
constexpr const char* kUserFolderName = "vemtra";

bool IsFolder(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A data/ the demo can make data/shots in.
bool HoldsWritableData(const std::string& folder) {
    const std::string data = folder + "/data";
    return !folder.empty() && IsFolder(data) && ::access(data.c_str(), W_OK | X_OK) == 0;
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Creates `path` and the folders above it that are missing, private to the user; on
// failure `reason` names the folder that could not be made and why.
bool MakeFolders(const std::string& path, std::string& reason) {
    if (IsFolder(path))
        return true;
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty() && parent != fs::path(path) && !MakeFolders(parent.string(), reason))
        return false;
    if (::mkdir(path.c_str(), 0700) == 0 || (errno == EEXIST && IsFolder(path)))
        return true;
    reason = path + ": " + (errno == EEXIST ? "it is not a folder" : std::strerror(errno));
    return false;
}

} // namespace

RunFolderInputs ReadRunFolderInputs() {
    RunFolderInputs inputs;
    char buffer[PATH_MAX];
    if (::getcwd(buffer, sizeof buffer))
        inputs.workingDirectory = buffer;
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
    const std::string data =
        (fs::path(programFolder) / kInstalledDataFromProgram).lexically_normal().string();
    return IsFolder(data) ? data : "";
}

std::string UserRunFolder(const RunFolderInputs& inputs) {
    // Relative values of XDG_DATA_HOME are invalid and ignored.
    if (!inputs.xdgDataHome.empty() && inputs.xdgDataHome[0] == '/')
        return (fs::path(inputs.xdgDataHome) / kUserFolderName).lexically_normal().string();
    if (inputs.home.empty() || inputs.home[0] != '/')
        return "";
    return (fs::path(inputs.home) / ".local/share" / kUserFolderName).lexically_normal().string();
}

RunFolderChoice ChooseRunFolder(const RunFolderInputs& inputs) {
    RunFolderChoice choice;
    choice.folder = inputs.workingDirectory;
    if (HoldsWritableData(inputs.workingDirectory))
        return choice;
    if (HoldsWritableData(inputs.programFolder)) {
        choice.kind = RunFolderKind::ProgramFolder;
        choice.folder = inputs.programFolder;
        return choice;
    }
    const std::string installedData = InstalledDataFolder(inputs.programFolder);
    const std::string userFolder = UserRunFolder(inputs);
    // An installed program without a home has no folder to write in: the folder stays
    // empty and entering it fails, rather than writing into the working directory.
    if (!installedData.empty()) {
        choice.kind = RunFolderKind::UserFolder;
        choice.folder = userFolder;
        choice.installedData = installedData;
    }
    return choice;
}

namespace {

// Makes and enters the folder; "" on success, otherwise which folder failed and why.
std::string MakeAndEnter(const RunFolderChoice& choice) {
    std::string reason;
    if (choice.kind == RunFolderKind::UserFolder && choice.folder.empty())
        return "there is no home folder ($XDG_DATA_HOME and $HOME name none)";
    if (choice.kind == RunFolderKind::UserFolder && !MakeFolders(choice.folder + "/data", reason))
        return reason;
    if (::chdir(choice.folder.c_str()) != 0)
        return choice.folder + ": " + std::strerror(errno);
    return "";
}

} // namespace

bool EnterRunFolder(const RunFolderChoice& choice, std::string* reason) {
    const std::string failure = MakeAndEnter(choice);
    if (!failure.empty()) {
        if (reason)
            *reason = failure;
        return false;
    }
    if (choice.kind == RunFolderKind::UserFolder) {
        std::error_code error;
        for (const fs::directory_entry& entry : fs::directory_iterator(choice.installedData, error))
            if (entry.is_directory(error))
                RedirectFolder("data/" + entry.path().filename().string(), entry.path().string());
    }
    return true;
}
