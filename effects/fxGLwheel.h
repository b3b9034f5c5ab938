// fxGLwheel: a turning wheel overlay. It belongs to the demo's object set, but start-up
// never creates one; shut-down deletes it only if its slot is set. Main thread only.
#pragma once

#include "effects/fxGLeffect.h"

class fxGLwheel : public fxGLeffect {
  public:
    fxGLwheel() = default;
    // Logs the deletion.
    ~fxGLwheel();
    fxGLwheel(const fxGLwheel&) = delete;
    fxGLwheel& operator=(const fxGLwheel&) = delete;
};
