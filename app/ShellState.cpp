// The shell's record, beside the window procedure and the dialogs that read it.
#include "app/ShellState.h"

ShellState shell;
