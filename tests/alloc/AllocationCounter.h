// Counts the C++ heap allocations that the demo's code makes, directly or through the
// standard library: the allocation functions are replaced here, and while counting is
// switched on they count each call whose nearest caller outside the standard library
// lies in this program. The software GL driver's own allocations (its shader compiler
// works with new whenever a frame needs a new state combination) are its business.
#pragma once

#include <cstddef>
#include <cstdint>

// Starts counting from zero.
void StartCountingAllocations();
// Stops counting; the number of allocations since the start.
long StopCountingAllocations();

// Which of the program's throwing allocations through operator new are counted, and
// which one throws std::bad_alloc as it does when the machine has no memory left.
struct AllocationFault {
    long failing = 0;          // the n-th counted one fails, from 1 (0: none fails)
    size_t smallest = 0;       // only allocations of smallest..largest bytes are counted
    size_t largest = SIZE_MAX; //
    bool otherThreads = false; // counted on every other thread instead of the watching one
};

// Out-of-memory faults: from now on the allocations `fault` names are counted on the
// calling thread (or on all the others) and the `failing`-th one throws.
void WatchProgramAllocations(const AllocationFault& fault);
// Stops watching; the number of the program's allocations counted.
long StopWatchingProgramAllocations();

// Keeps a set of the program's allocations that are still live (any thread).
void StartTrackingLiveAllocations();
// Stops tracking; how many of the program's allocations made since the start are
// still not released.
long StopTrackingLiveAllocations();
