// The stepped time source: a counter that only SetSteppedMicroseconds moves.
#include "platform/SteppedTime.h"

namespace {

int64_t steppedMicroseconds = 0;
bool counterAvailable = true;

int64_t SteppedCounter() {
    return steppedMicroseconds;
}
int64_t SteppedFrequency() {
    return counterAvailable ? 1000000 : 0;
}
uint32_t SteppedMilliseconds() {
    return static_cast<uint32_t>(steppedMicroseconds / 1000);
}
// A pause moves the time on by its length at once.
void SteppedSleep(int milliseconds) {
    steppedMicroseconds += static_cast<int64_t>(milliseconds) * 1000;
}
const TimeSource kSteppedSource = {SteppedCounter, SteppedFrequency, SteppedMilliseconds, SteppedSleep};

} // namespace

const TimeSource* SteppedTimeSource() {
    return &kSteppedSource;
}

void SetSteppedMicroseconds(int64_t microseconds) {
    steppedMicroseconds = microseconds;
}

int64_t SteppedMicroseconds() {
    return steppedMicroseconds;
}

void SetSteppedCounterAvailable(bool available) {
    counterAvailable = available;
}
