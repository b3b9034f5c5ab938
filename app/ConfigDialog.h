// The configuration dialog: resolution and the sound settings, loaded from and saved
// to "Vemtra.cfg", with "Execute", "Credits" and "Quit". The entry point runs it once,
// before the demo window exists. Main thread only.
#pragma once

class Log;

// Shows the dialog modally; 1 for "Quit" (also Escape and the close box), 0 after
// "Execute", which has stored the settings in `configuration` and saved the file.
int RunConfigurationDialog(Log* log);
