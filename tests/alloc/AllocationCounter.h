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

// Out-of-memory faults on this thread: from now on, the throwing allocations of the
// program through operator new are counted from 1, and the `failing`-th one throws
// std::bad_alloc as it does when the machine has no memory left (0: none fails).
// Other threads are left alone.
void WatchProgramAllocations(long failing);
// Stops watching; the number of the program's throwing allocations seen.
long StopWatchingProgramAllocations();

// Keeps a set of the program's allocations that are still live (any thread).
void StartTrackingLiveAllocations();
// Stops tracking; how many of the program's allocations made since the start are
// still not released.
long StopTrackingLiveAllocations();
