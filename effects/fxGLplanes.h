// The fxGLplanes effect.
#pragma once

#include "effects/fxGLeffect.h"

class fxGLplanes : public fxGLeffect {
  public:
    TextureManager* texManager = nullptr;
};
