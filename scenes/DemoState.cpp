// The object table and the shared values that the runtime writes and the scenes read.
// They live here, below the runtime, so the scenes need nothing from above them.
#include "scenes/DemoState.h"

DemoObjects objects;
DemoShared demo;
