// The composition: turns the harmony tables and the picture cues into a Score (every hit, note,
// effect and mix curve of the 88.2-second track). Called once by the Soundtrack renderer.
#pragma once

#include "Score.h"

namespace soundtrack {

class Arrangement {
  public:
    static Score Compose();
};

} // namespace soundtrack
