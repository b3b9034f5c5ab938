// The vemtra executable. It first picks its run folder (the working directory with a
// writable data/, the program's own folder, or for an installed program the user's
// $XDG_DATA_HOME/vemtra) and changes into it; everything after that is relative to it.
// The command line only answers --version and --help; any other argument is refused
// before anything starts.
#include <cstdio>

#include "app/shell/CommandLine.h"
#include "app/shell/EntryPoint.h"
#include "platform/RunFolder.h"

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
    // A folder that cannot be made or entered leaves the working directory as it is:
    // the log then reports what it cannot write, as it would there.
    EnterRunFolder(runFolder);
    return RunVemtra();
}
