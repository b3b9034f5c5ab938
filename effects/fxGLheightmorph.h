// fxGLheightmorph: a morphing height field drawn from a CiHeightMap, which it owns. It
// belongs to the demo's object set, but start-up never creates one; shut-down deletes
// it only if its slot is set. Main thread only.
#pragma once

#include "effects/fxGLeffect.h"

class CiHeightMap;

class fxGLheightmorph : public fxGLeffect {
  public:
    fxGLheightmorph() = default;
    // Logs the deletion, then deletes the height map (which logs its own line).
    ~fxGLheightmorph();
    fxGLheightmorph(const fxGLheightmorph&) = delete;
    fxGLheightmorph& operator=(const fxGLheightmorph&) = delete;

    CiHeightMap* heightMap = nullptr;
};
