// Provisional dialogs: the settings file's defaults without showing a window.
#include "app/Dialogs.h"

#include "app/Configuration.h"

int RunConfigDialog() {
    configuration.width = 800;
    configuration.height = 600;
    configuration.bpp = 32;
    configuration.fullscreen = false;
    return 0;
}

void RunErrorDialog() {}

void PlayFailureSound() {}
