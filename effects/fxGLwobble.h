// The fxGLwobble effect.
#pragma once

#include "effects/fxGLeffect.h"

class fxGLwobble : public fxGLeffect {
  public:
    TextureManager* texManager = nullptr;
};
