// The fxGLskybox effect.
#pragma once

#include "effects/fxGLeffect.h"

class fxGLskybox : public fxGLeffect {
  public:
    TextureManager* texManager = nullptr;
};
