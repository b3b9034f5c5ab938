// The fxGLfractal effect.
#pragma once

#include "effects/fxGLeffect.h"

class fxGLfractal : public fxGLeffect {
  public:
    TextureManager* texManager = nullptr;
};
