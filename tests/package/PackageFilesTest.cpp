// The Debian package scripts/package.sh built (it fails on any lintian error or
// warning): its files are the install layout, its dependencies are runtime libraries
// only, its desktop entry and AppStream data pass their validators, and its version is
// the program's.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/shell/ProgramVersion.h"
#include "tests/package/InstalledTree.h"
#include "tests/support/TestSupport.h"
#include "tools/common/ChildProcess.h"

namespace fs = std::filesystem;

namespace {

// Holds the built package against what the build and the sources say. ExpectedPaths puts the
// install layout together from fixed paths, the icon sizes and the files of the build's data
// folder, and the first test compares it with the paths listed in the package. The others read its
// control fields, or extract it into an InstalledTree of their own and run the standard checking
// programs on files from there. Each starts with the fixture's check that the package file exists.
std::set<std::string> ExpectedPaths() {
    std::set<std::string> paths = {
        "usr/games/vemtra",
        "usr/games/vemtra-record",
        "usr/share/applications/org.vemtra.vemtra.desktop",
        "usr/share/metainfo/org.vemtra.vemtra.metainfo.xml",
        "usr/share/man/man6/vemtra.6.gz",
        "usr/share/man/man6/vemtra-record.6.gz",
        "usr/share/doc/vemtra/changelog.gz",
        "usr/share/doc/vemtra/copyright",
    };
    // A comma-separated list: an entry 48 adds usr/share/icons/hicolor/48x48/apps/vemtra.png.
    std::istringstream sizes(VEMTRA_ICON_SIZES);
    std::string size;
    while (std::getline(sizes, size, ','))
        paths.insert("usr/share/icons/hicolor/" + size + "x" + size + "/apps/vemtra.png");
    // Every picture and the music the build generated, and nothing of data/shots.
    for (const char* folder : {"textures", "music"})
        for (const fs::directory_entry& entry :
             fs::directory_iterator(std::string(VEMTRA_RUN_DIR) + "/data/" + folder))
            paths.insert(std::string("usr/share/games/vemtra/data/") + folder + "/" +
                         entry.path().filename().string());
    return paths;
}

// Cuts the text at the separator and trims spaces and newlines from each part. Parts with nothing
// else in them are dropped, so a trailing comma adds no empty name.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::istringstream in(text);
    std::string part;
    while (std::getline(in, part, separator)) {
        const size_t first = part.find_first_not_of(" \n");
        const size_t last = part.find_last_not_of(" \n");
        if (first != std::string::npos)
            parts.push_back(part.substr(first, last - first + 1));
    }
    return parts;
}

class Package : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(PackageFile())) << PackageFile() << ": run scripts/package.sh";
    }
};

TEST_F(Package, HoldsExactlyTheInstallLayout) {
    const std::set<std::string> paths = PackagePaths();
    const std::set<std::string> expected = ExpectedPaths();
    // Two passes, so that a missing file and a surplus file each get a message with the path.
    for (const std::string& path : expected)
        EXPECT_EQ(paths.count(path), 1u) << "missing from the package: " << path;
    for (const std::string& path : paths)
        EXPECT_EQ(expected.count(path), 1u) << "not in the install layout: " << path;
}

TEST_F(Package, DependsOnRuntimeLibrariesOnly) {
    const std::string depends = PackageField("Depends");
    ASSERT_FALSE(depends.empty());
    const std::set<std::string> buildTools = {
        "gcc", "g++", "cpp", "clang", "cmake", "ninja-build", "build-essential", "pkg-config", "debhelper"};
    std::set<std::string> names;
    for (const std::string& dependency : Split(depends, ','))
        for (const std::string& alternative : Split(dependency, '|')) {
            // Drops the version condition: "libc6 (>= 2)" becomes "libc6". Without a space find
            // gives npos and substr keeps the whole text.
            const std::string name = alternative.substr(0, alternative.find(' '));
            names.insert(name);
            SCOPED_TRACE(name);
            // The length is checked first because size() - 4 would wrap round on a shorter name.
            EXPECT_FALSE(name.size() > 4 && name.compare(name.size() - 4, 4, "-dev") == 0)
                << "a -dev package";
            EXPECT_EQ(buildTools.count(name), 0u) << "a build tool";
        }
    // What dpkg-shlibdeps found the program linked against.
    for (const char* library : {"libsdl2-2.0-0", "libmpg123-0", "libjpeg62-turbo", "libfltk1.3", "libc6"})
        EXPECT_EQ(names.count(library), 1u) << library << " missing from " << depends;
}

TEST_F(Package, VersionIsTheProgramsAndTheChangelogs) {
    EXPECT_EQ(PackageField("Version"), kProgramVersion);
    const std::string changelog = ReadFileText(std::string(VEMTRA_SOURCE_DIR) + "/debian/changelog");
    // Position 0 ties the match to the newest entry, which stands at the top of a Debian
    // changelog. The closing bracket keeps a longer version with the same beginning from passing.
    EXPECT_EQ(changelog.rfind(std::string("vemtra (") + kProgramVersion + ") ", 0), 0u) << changelog;
    EXPECT_EQ(
        fs::path(PackageFile()).filename().string().rfind(std::string("vemtra_") + kProgramVersion + "_", 0),
        0u);
}

TEST_F(Package, DesktopEntryAndAppStreamDataPassTheirValidators) {
    InstalledTree tree;
    ASSERT_TRUE(tree.ok());
    struct Check {
        const char* what;
        std::string command;
    };
    const std::vector<Check> checks = {
        {"desktop entry", "desktop-file-validate '" +
                              tree.Path("usr/share/applications/org.vemtra.vemtra.desktop") + "' 2>&1"},
        {"AppStream data", "appstreamcli validate --no-net --pedantic '" +
                               tree.Path("usr/share/metainfo/org.vemtra.vemtra.metainfo.xml") + "' 2>&1"},
    };
    for (const Check& check : checks) {
        SCOPED_TRACE(check.what);
        // CommandOutput hands back only text, so the shell adds the exit status as a last line.
        // The 2>&1 in the commands brings the error messages into the same text.
        const std::string output = CommandOutput(check.command + "; echo \"exit $?\"");
        // When the validator prints nothing, rfind gives npos, and npos + 1 is 0, so the whole
        // text is compared.
        EXPECT_EQ(output.substr(output.rfind('\n') + 1), "exit 0") << output;
        // desktop-file-validate says nothing, appstreamcli only that it succeeded.
        EXPECT_EQ(output.find("W:"), std::string::npos) << output;
        EXPECT_EQ(output.find("P:"), std::string::npos) << output;
        EXPECT_EQ(output.find("I:"), std::string::npos) << output;
    }
}

TEST_F(Package, ManualPagesFormatWithoutWarnings) {
    InstalledTree tree;
    ASSERT_TRUE(tree.ok());
    for (const char* page : {"vemtra.6.gz", "vemtra-record.6.gz"}) {
        SCOPED_TRACE(page);
        // The order of the redirections matters: errors go to the captured output first, then the
        // formatted page goes to /dev/null. The other way round both would be thrown away.
        const std::string output = CommandOutput("man --warnings -l '" + tree.Path("usr/share/man/man6/") +
                                                 page + "' 2>&1 >/dev/null; echo \"exit $?\"");
        EXPECT_EQ(output, "exit 0");
    }
}

} // namespace
