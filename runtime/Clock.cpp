// The clock on the platform timer (which tests and tools may replace with a stepped one).
// It writes the clock record, which is defined beside its header (scenes/DemoClock.cpp).
#include "runtime/Clock.h"

#include "platform/Timer.h"

void StartClock() {
    demoClock = DemoClock{};
    demoClock.frequency = ReadPerformanceFrequency();
    if (demoClock.frequency > 0) {
        demoClock.performanceTimer = true;
        demoClock.performanceTimerStart = ReadPerformanceCounter();
        demoClock.resolution = static_cast<float>(1.0 / static_cast<double>(demoClock.frequency));
    } else {
        demoClock.performanceTimer = false;
        demoClock.mmTimerStart = ReadMillisecondTimer();
        demoClock.resolution = 0.001f;
        demoClock.frequency = 1000;
    }
}

double ReadClock() {
    if (demoClock.performanceTimer) {
        const int64_t ticks = ReadPerformanceCounter() - demoClock.performanceTimerStart;
        return static_cast<double>(ticks) * demoClock.resolution * 1000.0;
    }
    const uint32_t elapsed = ReadMillisecondTimer() - demoClock.mmTimerStart;
    return static_cast<double>(elapsed) * demoClock.resolution * 1000.0;
}
