// The fxGLtvsnow effect.
#pragma once

#include "effects/fxGLeffect.h"

class fxGLtvsnow : public fxGLeffect {
  public:
    TextureManager* texManager = nullptr;
};
