// The shell's modal dialogs: the configuration dialog (with its credits dialog) and the
// initialisation-error dialog. Both run before or after the demo window, never with it.
#pragma once

// Shows the configuration dialog; 1 for "Quit" (also Escape and the close box),
// 0 after "Execute" (which stores the settings in `configuration` and the file).
int RunConfigDialog();

// Shows the initialisation-error dialog; "Show Log" sets the shell's showLogOnExit.
void RunErrorDialog();

// Plays the embedded "start-up failed" sound asynchronously.
void PlayFailureSound();
