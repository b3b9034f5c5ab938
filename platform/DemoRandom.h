// The demo's random numbers: one small generator of 15-bit values (0 to 32767) for
// every random formula of the effects and scenes. It is seeded from the clock in
// seconds where an object asks for it (the design lines, the TV snow and the wobble
// reseed it when they are constructed). A random integer in 0 .. n-1 is always
// (DemoRandom() * n) / 32768 in 32-bit integer arithmetic.
//
// Tests and tools fix the seed through FixDemoRandomSeed, so that the seeding from the
// clock gives the same sequence on every run. One thread only; it never allocates.
#pragma once

#include <cstdint>

constexpr int kDemoRandomMax = 32767;

// The next value, 0 to 32767.
int DemoRandom();
// Starts the sequence at `seed`.
void SeedDemoRandom(uint32_t seed);
// Seeds from the current time in whole seconds, or from the fixed seed when one is set.
void SeedDemoRandomFromTime();
// Makes SeedDemoRandomFromTime use `seed` instead of the clock; UnfixDemoRandomSeed
// returns to the clock.
void FixDemoRandomSeed(uint32_t seed);
void UnfixDemoRandomSeed();

// The generator's state, for loops that draw many numbers at once (the TV snow):
// take the state, step it with NextDemoRandom, and put it back.
uint32_t DemoRandomState();
void SetDemoRandomState(uint32_t state);
inline int NextDemoRandom(uint32_t& state) {
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFFu);
}
