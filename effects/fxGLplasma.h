// The fxGLplasma effect.
#pragma once

#include "effects/fxGLeffect.h"

class fxGLplasma : public fxGLeffect {
  public:
    TextureManager* texManager = nullptr;
};
