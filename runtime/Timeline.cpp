// The timeline's table of routines: the real scenes and the window's termination.
#include "runtime/Timeline.h"

#include "app/WindowGL.h"
#include "scenes/Scenes.h"

const TimelineRoutines kDemoTimelineRoutines = {DrawScene1,    PrepareScene2, DrawScene2,
                                                PrepareScene3, DrawScene3,    DrawScene4,
                                                PrepareScene5, DrawScene5,    TerminateApplication};
TimelineRoutines timelineRoutines = kDemoTimelineRoutines;
