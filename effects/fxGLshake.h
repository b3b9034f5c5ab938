// The view shake: a table of small vertical offsets applied to the view.
#pragma once

#include "effects/fxGLeffect.h"

class fxGLshake : public fxGLeffect {
  public:
};
