// The fxGLparticlesystem effect.
#pragma once

#include "effects/fxGLeffect.h"

class fxGLparticlesystem : public fxGLeffect {
  public:
    TextureManager* texManager = nullptr;
};
