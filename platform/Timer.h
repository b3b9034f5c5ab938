// Time for the program: the high-resolution counter, the millisecond timer and
// sleeping. Tests and tools install their own time source through code (a stepped
// clock); the product always runs on the real one.
#pragma once

#include <cstdint>

struct TimeSource {
    // Ticks of the high-resolution counter, and ticks per second (0 = no counter).
    int64_t (*counter)();
    int64_t (*frequency)();
    // Milliseconds of the millisecond timer (wraps after 2^32 ms).
    uint32_t (*milliseconds)();
    // A pause of the program's own (the loading screen's): a stepped source moves its
    // time forward instead of sleeping. nullptr: the real sleep.
    void (*sleep)(int milliseconds);
};

int64_t ReadPerformanceCounter();
int64_t ReadPerformanceFrequency();
uint32_t ReadMillisecondTimer();
// Milliseconds on the installed source since `start`, a reading of ReadPerformanceCounter
// (of ReadMillisecondTimer where the source has no counter).
double MillisecondsSince(int64_t start);
// A reading to hand to MillisecondsSince.
int64_t ReadPauseClock();
void SleepMilliseconds(int milliseconds);

// nullptr restores the real time source.
void SetTimeSource(const TimeSource* source);
