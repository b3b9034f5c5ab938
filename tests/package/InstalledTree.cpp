// The package's file and its extracted tree, through dpkg-deb and dpkg.
#include "tests/package/InstalledTree.h"

#include <sys/stat.h>

#include <filesystem>
#include <sstream>

#include "tools/common/ChildProcess.h"

namespace fs = std::filesystem;

// Runs dpkg-deb, dpkg and tar through the shell and turns what they print into strings and sets
// the tests can compare. The constructor unpacks the package once, and ok() must be true before
// any path in the tree is used.
std::string PackageFile() {
    return VEMTRA_PACKAGE_FILE;
}

std::string PackageField(const std::string& name) {
    return CommandOutput("dpkg-deb -f '" + PackageFile() + "' '" + name + "' 2>/dev/null");
}

std::set<std::string> PackagePaths() {
    std::set<std::string> paths;
    std::istringstream listing(CommandOutput("dpkg-deb --fsys-tarfile '" + PackageFile() + "' | tar -t"));
    std::string path;
    while (std::getline(listing, path)) {
        if (path.empty() || path.back() == '/')
            continue; // folders
        if (path.rfind("./", 0) == 0)
            path = path.substr(2);
        paths.insert(path);
    }
    return paths;
}

std::set<std::string> FolderSnapshot(const std::string& folder) {
    std::set<std::string> entries;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; it != end; it.increment(error)) {
        struct stat info;
        // lstat looks at a link itself, not at its target; entries that vanish are skipped.
        if (lstat(it->path().c_str(), &info) != 0)
            continue;
        entries.insert(it->path().string() + " " + std::to_string(info.st_size) + " " +
                       std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec) +
                       " " + std::to_string(info.st_ctim.tv_sec) + "." +
                       std::to_string(info.st_ctim.tv_nsec));
    }
    return entries;
}

InstalledTree::InstalledTree() {
    if (folder_.path().empty())
        return;
    // Lets other users enter, among them the one the programs run as.
    chmod(folder_.path().c_str(), 0755);
    const std::string root = this->root();
    // Write permission is taken away last, as dpkg has to fill the tree first.
    CommandOutput("dpkg -x '" + PackageFile() + "' '" + root + "' && chmod -R a-w '" + root + "'");
    // Becomes true only when the demo's program has arrived in the tree.
    ok_ = fs::exists(root + "/usr/games/vemtra");
}
