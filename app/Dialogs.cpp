// The entry point's dialog calls, on the shell's log.
#include "app/Dialogs.h"

#include "app/ConfigDialog.h"
#include "app/EmbeddedResources.h"
#include "app/ErrorDialog.h"
#include "app/ShellState.h"
#include "platform/SoundPlayer.h"

#include <FL/Fl.H>

// The dialog's window is gone only once the X server hears of it: nothing runs the
// dialog toolkit's loop afterwards, so send the requests now.
int RunConfigDialog() {
    const int result = RunConfigurationDialog(shell.log);
    Fl::flush();
    return result;
}

void RunErrorDialog() {
    RunInitializationErrorDialog(shell.log);
    Fl::flush();
}

void PlayFailureSound() {
    EmbeddedSoundPlayer().Play(kFailureSound110.data, kFailureSound110.size);
}
