// The Debian package as the tests see it: its file, what dpkg-deb says of it, and its
// files extracted into a scratch root (dpkg -x) that is then made read-only, as an
// installed tree is to its users.
#pragma once

#include <set>
#include <string>

#include "tools/common/ScratchFolder.h"

// The package file scripts/package.sh made.
std::string PackageFile();

// A field of the package's control data ("Version", "Depends").
std::string PackageField(const std::string& name);

// The paths of the package's files and links, without the leading "./" or "/".
std::set<std::string> PackagePaths();

// Every file and folder below `folder` with its size and change time, for telling
// whether anything under it was written.
std::set<std::string> FolderSnapshot(const std::string& folder);

// The package extracted into <scratch>/root, read-only for everybody; the scratch
// folder itself can be entered by every user.
class InstalledTree {
  public:
    InstalledTree();
    bool ok() const { return ok_; }
    const std::string& scratch() const { return folder_.path(); }
    std::string root() const { return folder_.path() + "/root"; }
    std::string Path(const std::string& inside) const { return root() + "/" + inside; }

  private:
    ScratchFolder folder_{"vemtra-installed"};
    bool ok_ = false;
};
