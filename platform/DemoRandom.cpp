// The demo's 15-bit random generator: a linear congruential sequence whose bits 16
// to 30 are handed out. Called by the effects and scenes on the main thread.
#include "platform/DemoRandom.h"

#include <ctime>

namespace {

uint32_t randomState = 1;
bool seedFixed = false;
uint32_t fixedSeed = 0;

} // namespace

int DemoRandom() {
    return NextDemoRandom(randomState);
}

void SeedDemoRandom(uint32_t seed) {
    randomState = seed;
}

void SeedDemoRandomFromTime() {
    randomState = seedFixed ? fixedSeed : static_cast<uint32_t>(std::time(nullptr));
}

void FixDemoRandomSeed(uint32_t seed) {
    seedFixed = true;
    fixedSeed = seed;
}

void UnfixDemoRandomSeed() {
    seedFixed = false;
}

uint32_t DemoRandomState() {
    return randomState;
}

void SetDemoRandomState(uint32_t state) {
    randomState = state;
}
