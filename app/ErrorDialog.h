// The initialisation-error dialog, shown when the demo cannot start: a picture, what
// went wrong, "OK" and "Show Log" (which asks for the log to be opened at exit; greyed
// out when logging is off). Main thread only, after the demo window is gone.
#pragma once

class Log;

void RunInitializationErrorDialog(Log* log);
