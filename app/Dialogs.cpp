// The entry point's dialog calls, on the shell's log.
#include "app/Dialogs.h"

#include "app/ConfigDialog.h"
#include "app/EmbeddedResources.h"
#include "app/ErrorDialog.h"
#include "app/ShellState.h"
#include "platform/SoundPlayer.h"

int RunConfigDialog() {
    return RunConfigurationDialog(shell.log);
}

void RunErrorDialog() {
    RunInitializationErrorDialog(shell.log);
}

void PlayFailureSound() {
    EmbeddedSoundPlayer().Play(kFailureSound110.data, kFailureSound110.size);
}
