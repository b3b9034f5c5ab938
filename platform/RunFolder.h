// The run folder: the working directory in which the demo reads data\textures and
// data\music and writes VemtraLog.txt, Vemtra.cfg and data\shots, all by relative paths.
// The entry point and the recorder pick it once, before the first log line; nothing
// later changes it. Three kinds, in this order:
//   - the working directory, when it holds a writable data/ (the build's run folder);
//   - the program's own folder, when that holds a writable data/ (a build's run folder
//     started from elsewhere);
//   - the installed case: the program beside a read-only share/games/vemtra/data runs in
//     the user's own folder, $XDG_DATA_HOME/vemtra (~/.local/share/vemtra), made on the
//     first start; its pictures and music are read in place from the installed tree.
//     On Windows the installed program's folder holds resources\ instead of data\, and
//     the user's folder is %LOCALAPPDATA%\Vemtra.
// When none fits, the working directory is used as it is (the demo then reports what it
// cannot find). An installed program whose user has no home gets the user's folder
// kind with an empty folder: it has nowhere to write.
#pragma once

#include <string>

enum class RunFolderKind { WorkingDirectory, ProgramFolder, UserFolder };

// What the choice is made from: the process's view of the world, read once.
struct RunFolderInputs {
    std::string workingDirectory; // absolute
    std::string programFolder;    // absolute folder of the running program ("" if unknown)
    std::string xdgDataHome;      // $XDG_DATA_HOME as set ("" when unset)
    std::string home;             // $HOME, or the password database's home folder
    std::string localAppData;     // Windows: the user's local application data folder
};

struct RunFolderChoice {
    RunFolderKind kind = RunFolderKind::WorkingDirectory;
    std::string folder;        // absolute path of the run folder
    std::string installedData; // UserFolder only: the installed data/ read in place
};

// The inputs of this process.
RunFolderInputs ReadRunFolderInputs();

// The installed data folder that belongs to a program in `programFolder`
// (programFolder/../share/games/vemtra/data, normalised); "" when there is none.
std::string InstalledDataFolder(const std::string& programFolder);

// The user's own run folder: $XDG_DATA_HOME/vemtra when that is an absolute path,
// otherwise $HOME/.local/share/vemtra; "" without a home.
std::string UserRunFolder(const RunFolderInputs& inputs);

// The run folder for these inputs (looks at the file system, changes nothing).
RunFolderChoice ChooseRunFolder(const RunFolderInputs& inputs);

// Makes the choice the process's working directory: creates the user's folder with its
// data/ (private to the user) when needed, changes into it and sends the reads of
// data/<name> to the installed tree for every folder the installed data/ holds. False
// when the folder cannot be made or entered, with `reason` (when given) saying which
// folder and why; the working directory is then unchanged.
bool EnterRunFolder(const RunFolderChoice& choice, std::string* reason = nullptr);
