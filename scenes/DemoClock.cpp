// The clock record. The runtime writes it (StartClock, the frame update, shut-down);
// it lives here, below the runtime, so the scenes can read the frame's demo time.
#include "scenes/DemoClock.h"

DemoClock demoClock;
