// The demo's clock record: milliseconds since the music started, from the
// high-resolution counter (or the millisecond timer where there is none). The record
// also holds the frame statistics that the frame update keeps, so starting the clock
// resets them. The runtime writes it (StartClock, the frame update, shut-down); the
// scenes read the demo time of the frame. One thread only.
#pragma once

#include <cstdint>

struct DemoClock {
    int64_t frequency = 0;             // StartClock: counter ticks per second (1000 on the millisecond timer)
    float resolution = 0.0f;           // StartClock: seconds per tick
    uint32_t mmTimerStart = 0;         // StartClock: millisecond timer reading at the start (no counter)
    bool performanceTimer = false;     // StartClock: true when the high-resolution counter is used
    int64_t performanceTimerStart = 0; // StartClock: counter reading at the start, in ticks
    float demoTime = 0.0f;             // Update: milliseconds since the start, sampled once per frame
    float lastTime = 0.0f;             // Update: the previous frame's demoTime, milliseconds
    int32_t frameCount = 0;            // Draw: frames drawn since the start
    float averageFps = 0.0f;           // DeInitialize: frames per second over the whole run
};

extern DemoClock demoClock;
