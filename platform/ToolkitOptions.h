// The dialog toolkit's (FLTK's) global options, set by the program itself. FLTK reads
// them on first use from its preference files, system-wide and the user's, and writes
// those files back when they lack the options (as root, under /etc/fltk): the demo
// uses no preferences, so it sets the options before any widget exists and FLTK never
// opens a preference file. Called once by the entry point, main thread.
#pragma once

void SetToolkitOptions();
