// fxGLparticlesystem: its deletion line.
#include "effects/fxGLparticlesystem.h"

#include "app/Log.h"

// The log line is skipped when no log is set.
fxGLparticlesystem::~fxGLparticlesystem() {
    if (log)
        log->Message("FXGL: Deleting Effect 'fxGLparticlesystem'");
}
