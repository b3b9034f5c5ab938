// fxGLwheel: its deletion line.
#include "effects/fxGLwheel.h"

#include "app/Log.h"

fxGLwheel::~fxGLwheel() {
    if (log)
        log->Message("FXGL: Deleting Effect 'fxGLwheel'");
}
