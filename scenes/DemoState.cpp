// The global records that the runtime writes and the scenes read: the object table,
// the shared values and the clock. They live here, below the runtime, so the scenes
// need nothing from above them.
#include "scenes/DemoClock.h"
#include "scenes/DemoState.h"

DemoObjects objects;
DemoShared demo;
DemoClock demoClock;
