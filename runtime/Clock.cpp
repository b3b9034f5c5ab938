// The clock on the platform timer (which tests and tools may replace with a stepped one).
// It writes the clock record, which is defined beside its header (scenes/DemoClock.cpp).
//
// Time the process spent stopped (SIGSTOP and SIGCONT, a shell's Ctrl+Z and fg) does
// not count: the music's device stood still with the process, so the picture holds
// with it and the two stay together. A reading that comes after a continuation leaves
// out everything since the reading before it.
#include "runtime/Clock.h"

#include "platform/ProcessSignals.h"
#include "platform/Timer.h"

namespace {

// What ReadClock keeps between readings; reset by StartClock.
struct StoppedTime {
    double lastElapsed = 0.0; // ms since start at the previous reading, stopped time included
    double held = 0.0;        // ms of stopped time left out so far
    unsigned resumes = 0;     // the process's continuations seen so far
};
StoppedTime stoppedTime;

// Milliseconds since StartClock on the timer, stopped time included.
double ElapsedOnTimer() {
    if (demoClock.performanceTimer) {
        const int64_t ticks = ReadPerformanceCounter() - demoClock.performanceTimerStart;
        return static_cast<double>(ticks) * demoClock.resolution * 1000.0;
    }
    const uint32_t elapsed = ReadMillisecondTimer() - demoClock.mmTimerStart;
    return static_cast<double>(elapsed) * demoClock.resolution * 1000.0;
}

} // namespace

void StartClock() {
    demoClock = DemoClock{};
    stoppedTime = StoppedTime{};
    stoppedTime.resumes = ProcessResumeCount();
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
    const double elapsed = ElapsedOnTimer();
    // Read after the timer: a stop between the two readings is counted at the next one.
    const unsigned resumes = ProcessResumeCount();
    if (resumes != stoppedTime.resumes && elapsed > stoppedTime.lastElapsed)
        stoppedTime.held += elapsed - stoppedTime.lastElapsed;
    stoppedTime.resumes = resumes;
    stoppedTime.lastElapsed = elapsed;
    return elapsed - stoppedTime.held;
}
