// The vemtra executable. It first picks its run folder (the working directory with a
// writable data/, the program's own folder, or for an installed program the user's
// $XDG_DATA_HOME/vemtra) and changes into it; everything after that is relative to it.
// Only one demo runs in a run folder at a time. The command line only answers
// --version and --help; any other argument is refused before anything starts.
#include <cstdio>
#include <string>

#include "app/ConfigFile.h"
#include "app/shell/CommandLine.h"
#include "app/shell/EntryPoint.h"
#include "app/shell/RunFolderTexts.h"
#include "platform/MessageBox.h"
#include "platform/ProcessSignals.h"
#include "platform/RunFolder.h"
#include "platform/RunFolderLock.h"
#include "platform/ToolkitOptions.h"

int main(int argc, char** argv) {
    const CommandLine line = ParseCommandLine(argc, argv);
    const RunFolderChoice runFolder = ChooseRunFolder(ReadRunFolderInputs());
    switch (line.action) {
    case CommandLineAction::ShowVersion:
        std::fputs(VersionText().c_str(), stdout);
        return 0;
    case CommandLineAction::ShowHelp: {
        const std::string data = runFolder.kind == RunFolderKind::UserFolder ? runFolder.installedData
                                                                             : runFolder.folder + "/data";
        std::fputs(HelpText(runFolder.folder, data).c_str(), stdout);
        return 0;
    }
    case CommandLineAction::Refuse:
        std::fputs(RefusalText(line.refused).c_str(), stderr);
        return kCommandLineRefused;
    case CommandLineAction::Run:
        break;
    }
    // End signals are the program's own from here on: every dialog, box and start-up
    // step ends cleanly on them.
    CatchProcessSignals();
    SetToolkitOptions();
    std::string reason;
    if (!EnterRunFolder(runFolder, &reason)) {
        // An installed demo without its own folder writes nothing anywhere else. (A
        // build's run folder that cannot be entered is the working directory as it is:
        // the log then reports what it cannot write, as it would there.)
        if (runFolder.kind == RunFolderKind::UserFolder) {
            ShowMessageBox("Vemtra", RunFolderFailureText(reason).c_str(), MessageBoxIcon::Error);
            return kRunFolderUnavailable;
        }
    }
    RunFolderLock lock;
    if (lock.Acquire() == RunFolderLock::Result::InUse) {
        ShowMessageBox("Vemtra", RunFolderInUseText(runFolder.folder).c_str(), MessageBoxIcon::Error);
        return kRunFolderUnavailable;
    }
    RemoveInterruptedSaves();
    return RunVemtra();
}
