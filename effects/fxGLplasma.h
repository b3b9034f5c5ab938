// fxGLplasma: a plasma picture computed into a buffer. It belongs to the demo's object set, but start-up
// never creates one; shut-down deletes it only if its slot is set. It owns one heap buffer. Main thread only.
#pragma once

#include "effects/fxGLeffect.h"

class fxGLplasma : public fxGLeffect {
  public:
    fxGLplasma() = default;
    // Logs the deletion, then frees the buffer.
    ~fxGLplasma();
    fxGLplasma(const fxGLplasma&) = delete;
    fxGLplasma& operator=(const fxGLplasma&) = delete;

    unsigned char* buffer = nullptr; // allocated with new[]
};
