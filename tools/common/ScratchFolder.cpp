// Scratch folders with mkdtemp, removed with std::filesystem (which does not follow links).
#include "tools/common/ScratchFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

// Makes a uniquely named folder that lives as long as its object, and links generated data into a
// run folder. Filesystem errors surface as an empty path or a false result.
ScratchFolder::ScratchFolder(const std::string& prefix) {
    std::error_code failed;
    const fs::path temporary = fs::temp_directory_path(failed);
    std::string pattern = ((failed ? fs::path("/tmp") : temporary) / (prefix + "-XXXXXX")).string();
    // mkdtemp fills in the X characters in place, so the pattern is a real folder name only after
    // success.
    if (mkdtemp(pattern.data()))
        path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    if (path_.empty())
        return;
    std::error_code ignored;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
}

bool LinkRunData(const std::string& folder, const std::string& runDir) {
    std::error_code failed;
    fs::create_directories(folder + "/data", failed);
    if (failed)
        return false;
    bool linked = true;
    for (const char* kind : {"textures", "music"}) {
        fs::create_directory_symlink(runDir + "/data/" + kind, folder + "/data/" + kind, failed);
        // Each call resets the error code, so a failure has to be folded in before the next link.
        linked = linked && !failed;
    }
    return linked;
}
