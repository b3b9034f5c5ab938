// The fxGLdesignlines effect.
#pragma once

#include "effects/fxGLeffect.h"

class fxGLdesignlines : public fxGLeffect {
  public:
    TextureManager* texManager = nullptr;
};
