// The fxGLheightmorph effect.
#pragma once

#include "effects/fxGLeffect.h"

class fxGLheightmorph : public fxGLeffect {
  public:
    TextureManager* texManager = nullptr;
};
