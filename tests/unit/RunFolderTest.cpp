// Where the demo runs: the working directory with a writable data/, the program's own
// folder, or for an installed program the user's XDG data folder, whose reads of the
// pictures and music go to the installed tree.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/RunFolder.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

// A scratch world: a working directory, a build-like program folder and an installed
// tree (prefix/games beside prefix/share/games/vemtra/data), each with or without data/.
class World {
  public:
    World() {
        for (const char* folder : {"work", "build/run", "prefix/games", "home"})
            fs::create_directories(Path(folder));
    }
    std::string Path(const std::string& inside) const { return folder_.path() + "/" + inside; }
    void MakeData(const std::string& inside) { fs::create_directories(Path(inside)); }

  private:
    ScratchFolder folder_{"vemtra-runfolder"};
};

TEST(RunFolder, IsChosenInTheirOrder) {
    struct Case {
        const char* name;
        std::vector<std::string> dataFolders; // made in the world
        const char* program;                  // the program's folder
        const char* xdgDataHome;              // inside the world, "" unset, or a relative value
        bool withHome;
        RunFolderKind kind;
        const char* folder; // expected, inside the world
        const char* installedData;
    };
    const std::vector<Case> cases = {
        {"the working directory first",
         {"work/data", "build/run/data"},
         "build/run",
         "",
         true,
         RunFolderKind::WorkingDirectory,
         "work",
         ""},
        {"a build's run folder started from elsewhere",
         {"build/run/data"},
         "build/run",
         "",
         true,
         RunFolderKind::ProgramFolder,
         "build/run",
         ""},
        {"installed, with XDG_DATA_HOME",
         {"prefix/share/games/vemtra/data/textures"},
         "prefix/games",
         "xdg",
         true,
         RunFolderKind::UserFolder,
         "xdg/vemtra",
         "prefix/share/games/vemtra/data"},
        {"installed, XDG_DATA_HOME unset",
         {"prefix/share/games/vemtra/data"},
         "prefix/games",
         "",
         true,
         RunFolderKind::UserFolder,
         "home/.local/share/vemtra",
         "prefix/share/games/vemtra/data"},
        {"installed, a relative XDG_DATA_HOME is ignored",
         {"prefix/share/games/vemtra/data"},
         "prefix/games",
         "relative",
         true,
         RunFolderKind::UserFolder,
         "home/.local/share/vemtra",
         "prefix/share/games/vemtra/data"},
        // No folder to write in: entering it fails (never the working directory).
        {"installed without a home",
         {"prefix/share/games/vemtra/data"},
         "prefix/games",
         "",
         false,
         RunFolderKind::UserFolder,
         "",
         "prefix/share/games/vemtra/data"},
        {"nothing anywhere", {}, "prefix/games", "", true, RunFolderKind::WorkingDirectory, "work", ""},
        {"a data/ file is no folder", {}, "build/run", "", true, RunFolderKind::WorkingDirectory, "work", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        for (const std::string& data : c.dataFolders)
            world.MakeData(data);
        if (std::string(c.name) == "a data/ file is no folder")
            WriteFileBytes(world.Path("work/data"), {1});
        RunFolderInputs inputs;
        inputs.workingDirectory = world.Path("work");
        inputs.programFolder = world.Path(c.program);
        const std::string xdg = c.xdgDataHome;
        inputs.xdgDataHome = xdg.empty() ? "" : xdg == "relative" ? "relative/share" : world.Path(xdg);
        inputs.home = c.withHome ? world.Path("home") : "";
        const RunFolderChoice choice = ChooseRunFolder(inputs);
        EXPECT_EQ(choice.kind, c.kind);
        EXPECT_EQ(choice.folder, *c.folder ? world.Path(c.folder) : "");
        EXPECT_EQ(choice.installedData, *c.installedData ? world.Path(c.installedData) : "");
    }
}

TEST(RunFolder, TheUsersFolderIsMadeAndReadsGoToTheInstalledTree) {
    ScratchDirectory restoresTheWorkingDirectory;
    World world;
    world.MakeData("prefix/share/games/vemtra/data/textures");
    world.MakeData("prefix/share/games/vemtra/data/music");
    RunFolderInputs inputs;
    inputs.workingDirectory = world.Path("work");
    inputs.programFolder = world.Path("prefix/games");
    inputs.home = world.Path("home");
    const RunFolderChoice choice = ChooseRunFolder(inputs);
    ASSERT_EQ(choice.kind, RunFolderKind::UserFolder);
    ASSERT_TRUE(EnterRunFolder(choice));
    EXPECT_EQ(fs::current_path().string(), world.Path("home/.local/share/vemtra"));
    struct stat info;
    ASSERT_EQ(stat(world.Path("home/.local/share/vemtra/data").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u) << "the user's own folder is private";

    const std::string installed = world.Path("prefix/share/games/vemtra/data");
    struct Path {
        const char* demos;
        std::string native;
    };
    const std::vector<Path> paths = {
        {"data\\textures\\font.jpg", installed + "/textures/font.jpg"},
        {"data\\music\\kelvaron.mp3", installed + "/music/kelvaron.mp3"},
        {"data\\shots\\VemtraShot_000.tga", "data/shots/VemtraShot_000.tga"}, // the user's own
        {"data\\texturesX\\a.jpg", "data/texturesX/a.jpg"},                   // whole names only
        {"data\\textures", "data/textures"},
        {"VemtraLog.txt", "VemtraLog.txt"},
    };
    for (const Path& path : paths)
        EXPECT_EQ(NativePath(path.demos), path.native) << path.demos;
    ForgetRedirectedFolders();
    EXPECT_EQ(NativePath("data\\textures\\font.jpg"), "data/textures/font.jpg");
}

// An installed demo that cannot have its own folder says which and why, and makes
// nothing: the working directory and the redirections stay as they were.
TEST(RunFolder, AFolderThatCannotBeMadeSaysWhyAndLeavesTheWorkingDirectory) {
    struct Case {
        const char* name;
        std::string folder; // inside the world; "" for none
        std::string reason; // the reason's text, inside the world's path where it names one
    };
    const std::string longName = "home/" + std::string(300, 'n');
    const std::vector<Case> cases = {
        {"a file where a folder should go", "home/blocked/deeper/vemtra", "home/blocked: it is not a folder"},
        {"a name the system refuses", longName + "/vemtra", longName + ": File name too long"},
        {"no home", "", "there is no home folder ($XDG_DATA_HOME and $HOME name none)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDirectory restoresTheWorkingDirectory;
        World world;
        WriteFileBytes(world.Path("home/blocked"), {1});
        RunFolderChoice choice;
        choice.kind = RunFolderKind::UserFolder;
        choice.folder = c.folder.empty() ? "" : world.Path(c.folder);
        choice.installedData = world.Path("home");
        const std::string before = fs::current_path().string();
        std::string reason;
        EXPECT_FALSE(EnterRunFolder(choice, &reason));
        EXPECT_EQ(reason, c.folder.empty() ? c.reason : world.Path(c.reason));
        EXPECT_EQ(fs::current_path().string(), before);
        EXPECT_EQ(NativePath("data\\home\\x"), "data/home/x");
    }
}

} // namespace
