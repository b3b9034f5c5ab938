// The demo's clock: milliseconds since the music started, from the high-resolution
// counter (or the millisecond timer where there is none). The record also holds the
// frame statistics that the frame update keeps, so starting the clock resets them.
// Only the frame update reads it (once per frame).
#pragma once

#include <cstdint>

struct DemoClock {
    int64_t frequency = 0;
    float resolution = 0.0f;
    uint32_t mmTimerStart = 0;
    bool performanceTimer = false;
    int64_t performanceTimerStart = 0;
    float demoTime = 0.0f;
    float lastTime = 0.0f;
    int32_t frameCount = 0;
    float averageFps = 0.0f;
};

extern DemoClock demoClock;

void StartClock();
double ReadClock();
