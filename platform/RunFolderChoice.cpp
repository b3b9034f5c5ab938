// The run folder's rule, the same on every system: which folder a start runs in and how
// it is entered. What it asks of the file system is RunFolderSystem.h's.
#include "platform/RunFolder.h"

#include "platform/FileSystem.h"
#include "platform/RunFolderSystem.h"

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
    // An installed program without a user folder has nowhere to write: the folder stays
    // empty and entering it fails, rather than writing into the working directory.
    if (!installedData.empty()) {
        choice.kind = RunFolderKind::UserFolder;
        choice.folder = UserRunFolder(inputs);
        choice.installedData = installedData;
    }
    return choice;
}

namespace {

// Makes and enters the folder; "" on success, otherwise which folder failed and why.
std::string MakeAndEnter(const RunFolderChoice& choice) {
    if (choice.kind == RunFolderKind::UserFolder) {
        if (choice.folder.empty())
            return NoUserFolderReason();
        if (std::string reason = MakeFolders(JoinPath(choice.folder, "data")); !reason.empty())
            return reason;
    }
    return ChangeFolder(choice.folder);
}

} // namespace

bool EnterRunFolder(const RunFolderChoice& choice, std::string* reason) {
    const std::string failure = MakeAndEnter(choice);
    if (!failure.empty()) {
        if (reason)
            *reason = failure;
        return false;
    }
    if (choice.kind == RunFolderKind::UserFolder)
        for (const std::string& name : SubfolderNames(choice.installedData))
            RedirectFolder("data/" + name, JoinPath(choice.installedData, name));
    return true;
}
