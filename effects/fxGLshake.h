// fxGLshake: a vertical jolt of the view in two sine-shaped humps, a large one and a
// small one, over about half a second. Scenes trigger it by writing active = 1 and
// call Apply every frame before the camera, so the translation acts in eye space. It
// writes no log lines of its own. Main thread only.
#pragma once

#include "effects/fxGLeffect.h"

class fxGLshake : public fxGLeffect {
  public:
    static constexpr int kTableSize = 1024;

    // Fills the table from amplitude1 and amplitude2; start-up calls it once.
    void BuildTable();
    // Advances a running shake and translates the current matrix downwards.
    void Apply();

    int active = 0;
    int index = 0;            // position in table, 0 to 1023
    float stepDivisor = 0.5f; // ms per table step
    float scale = 1.0f;       // world units per table unit
    int amplitude1 = 6;       // height of the first hump
    int amplitude2 = 2;       // height of the second hump
    float table[kTableSize] = {};
};
