// Timer on SDL's performance counter; sleeping with SDL_Delay.
#include "platform/Timer.h"

#include <SDL.h>

namespace {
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

void SleepMilliseconds(int milliseconds) {
    if (milliseconds > 0)
        SDL_Delay(static_cast<Uint32>(milliseconds));
}
