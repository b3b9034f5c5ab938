// The fxGLfader effect.
#pragma once

#include "effects/fxGLeffect.h"

class fxGLfader : public fxGLeffect {
  public:
    TextureManager* texManager = nullptr;
};
