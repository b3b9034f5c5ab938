// The fxGLwheel effect.
#pragma once

#include "effects/fxGLeffect.h"

class fxGLwheel : public fxGLeffect {
  public:
    TextureManager* texManager = nullptr;
};
