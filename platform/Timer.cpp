// Timer on SDL's performance counter; sleeping with SDL_Delay (or the installed source's
// own pause).
#include "platform/Timer.h"

#include <SDL.h>

namespace {
// Null selects SDL. The pointer is not owned, so an installed source must outlive its use here.
const TimeSource* timeSource = nullptr;
}

void SetTimeSource(const TimeSource* source) {
    timeSource = source;
}

int64_t ReadPerformanceCounter() {
    if (timeSource)
        return timeSource->counter();
    return static_cast<int64_t>(SDL_GetPerformanceCounter());
}

int64_t ReadPerformanceFrequency() {
    if (timeSource)
        return timeSource->frequency();
    return static_cast<int64_t>(SDL_GetPerformanceFrequency());
}

uint32_t ReadMillisecondTimer() {
    if (timeSource)
        return timeSource->milliseconds();
    return SDL_GetTicks();
}

// The unit is counter ticks or milliseconds, chosen by the same frequency test as in
// MillisecondsSince, so the source must not change between the two calls.
int64_t ReadPauseClock() {
    return ReadPerformanceFrequency() > 0 ? ReadPerformanceCounter() : ReadMillisecondTimer();
}

double MillisecondsSince(int64_t start) {
    const int64_t frequency = ReadPerformanceFrequency();
    if (frequency > 0)
        return static_cast<double>(ReadPerformanceCounter() - start) * 1000.0 /
               static_cast<double>(frequency);
    // Subtracting in 32 bits survives the timer's wrap: from 4294967290 to 10 gives 16 ms.
    return static_cast<double>(static_cast<uint32_t>(ReadMillisecondTimer() - static_cast<uint32_t>(start)));
}

void SleepMilliseconds(int milliseconds) {
    // A negative length cast to Uint32 would become a wait of weeks.
    if (milliseconds <= 0)
        return;
    if (timeSource && timeSource->sleep)
        timeSource->sleep(milliseconds);
    else
        SDL_Delay(static_cast<Uint32>(milliseconds));
}
