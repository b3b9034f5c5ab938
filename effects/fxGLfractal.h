// fxGLfractal: a fractal picture computed into a buffer. It belongs to the demo's object set, but start-up
// never creates one; shut-down deletes it only if its slot is set. It owns one heap buffer. Main thread only.
#pragma once

#include "effects/fxGLeffect.h"

class fxGLfractal : public fxGLeffect {
  public:
    fxGLfractal() = default;
    // Logs the deletion, then frees the buffer.
    ~fxGLfractal();
    fxGLfractal(const fxGLfractal&) = delete;
    fxGLfractal& operator=(const fxGLfractal&) = delete;

    unsigned char* buffer = nullptr; // allocated with new[]
};
