// fxGLscroll: a texture tiled `repeat` times over a rectangle of the screen, sliding
// in one of eight directions at one tile per `period` ms; opaque, or added with the
// current colour's alpha when `blend` is set. Scene 3 draws the demo's two scrollers.
// Main thread only.
#pragma once

#include "effects/fxGLeffect.h"

class fxGLscroll : public fxGLeffect {
  public:
    fxGLscroll() = default;
    ~fxGLscroll();
    fxGLscroll(const fxGLscroll&) = delete;
    fxGLscroll& operator=(const fxGLscroll&) = delete;

    // Logs and sets the region-5 percentages to 25, 25, 75, 75.
    void Create();
    // offset += frameDelta / period; back to 0 on reaching 1.
    void UpdateOffset();
    // Advances and draws the quad; +1 level.
    void Draw();

    int direction = 0; // 0 up, 1 down, 2 left, 3 right, 4 up-left, 5 up-right, 6 down-left, 7 down-right
    int region = 3;    // screen region 0 to 5; 3 is the left half
    int regionLeft = 0;
    int regionTop = 0;
    int regionRight = 0;
    int regionBottom = 0;
    float period = 2500.0f; // ms per tile of travel
    float offset = 0.0f;    // 0 <= offset < 1
    int repeat = 2;         // tiles across the rectangle in each direction
    TextureManager* texManager = nullptr;
    int texture = 0; // texture slot drawn
};
