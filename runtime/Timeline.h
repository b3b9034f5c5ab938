// The routines the timeline calls, in one table: the real scene routines by default.
// Tests put recorders in their place to watch the timeline at its boundaries.
#pragma once

struct WindowGL;

struct TimelineRoutines {
    void (*drawScene1)();
    void (*prepareScene2)();
    void (*drawScene2)();
    void (*prepareScene3)();
    void (*drawScene3)();
    void (*drawScene4)();
    void (*prepareScene5)();
    void (*drawScene5)();
    void (*terminate)(WindowGL*);
};

// What Draw calls. The demo keeps the real routines; only tests write it.
extern TimelineRoutines timelineRoutines;
// The table of the real routines.
extern const TimelineRoutines kDemoTimelineRoutines;
