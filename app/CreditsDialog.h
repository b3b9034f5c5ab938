// The credits dialog, opened from the configuration dialog's "Credits" button. Its
// jingle plays while it is open and stops when it closes ("Thanx", Escape or the
// close box). Main thread only.
#pragma once

class Log;

void RunCreditsDialog(Log* log);
