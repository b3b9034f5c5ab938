// Counts the C++ heap allocations that the demo's code makes, directly or through the
// standard library: the allocation functions are replaced here, and while counting is
// switched on they count each call whose nearest caller outside the standard library
// lies in this program. The software GL driver's own allocations (its shader compiler
// works with new whenever a frame needs a new state combination) are its business.
#pragma once

// Starts counting from zero.
void StartCountingAllocations();
// Stops counting; the number of allocations since the start.
long StopCountingAllocations();
