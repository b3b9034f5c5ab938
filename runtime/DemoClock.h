// The demo's clock, started and read on the platform timer: the record it keeps
// (scenes/DemoClock.h) sits below the scenes, which read the frame's demo time from
// it. Only the frame update reads the clock (once per frame).
#pragma once

#include "scenes/DemoClock.h"

// Resets the record and takes the start reading: demo time 0 is now.
void StartClock();
// Milliseconds since StartClock, with fractions where the counter has them.
double ReadClock();
