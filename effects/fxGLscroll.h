// The fxGLscroll effect.
#pragma once

#include "effects/fxGLeffect.h"

class fxGLscroll : public fxGLeffect {
  public:
    TextureManager* texManager = nullptr;
};
