// Starting and reading the demo's clock on the platform timer. What it keeps goes into
// the clock record (scenes/DemoClock.h), which sits below the scenes so they can read
// the frame's demo time from it. Only the frame update reads the clock (once per frame).
#pragma once

#include "scenes/DemoClock.h"

// Resets the record and takes the start reading: demo time 0 is now.
void StartClock();
// Milliseconds since StartClock, with fractions where the counter has them, without
// the time the process was stopped.
double ReadClock();
