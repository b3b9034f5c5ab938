// A time source that moves only when told to: the headless shell, the benchmarks and the
// tests install it with SetTimeSource and step it frame by frame, so a run gives the same
// demo times on every machine. A microsecond counter (frequency 1000000) and the
// millisecond timer derived from it; a pause (SleepMilliseconds) moves it on by its
// length instead of sleeping. One thread only; it never allocates.
#pragma once

#include <cstdint>

#include "platform/Timer.h"

// The source to hand to SetTimeSource.
const TimeSource* SteppedTimeSource();
// Sets the counter to `microseconds`; the millisecond timer follows it.
void SetSteppedMicroseconds(int64_t microseconds);
int64_t SteppedMicroseconds();
// Without the counter the source reports frequency 0, as a machine without a
// high-resolution counter does, and only the millisecond timer moves.
void SetSteppedCounterAvailable(bool available);
