// fxGLtvsnow: television snow. A 512 x 512 grey noise picture is filled anew on every
// Draw, uploaded into the effect's own texture (kTvSnowSlot of the texture manager) and
// drawn on a quad just in front of the viewer, blended by the current colour's alpha.
// Its screenWidth and screenHeight also make it the demo's reference for full-screen
// 2D drawing (DrawScreenQuad, the screen overlays). Main thread only; Draw allocates
// nothing.
#pragma once

#include <vector>

#include "effects/fxGLeffect.h"

class fxGLtvsnow : public fxGLeffect {
  public:
    static constexpr int kSize = 512;

    // Seeds the random generator from the clock.
    fxGLtvsnow();
    // Logs; the texture belongs to the texture manager's slot.
    ~fxGLtvsnow();
    fxGLtvsnow(const fxGLtvsnow&) = delete;
    fxGLtvsnow& operator=(const fxGLtvsnow&) = delete;

    // Allocates the buffer, creates the texture in kTvSnowSlot, fills the first noise.
    // Without memory for the buffer it logs so and passes std::bad_alloc on.
    void Create();
    // New noise in the whole buffer.
    void FillNoise();
    // Moves the random numbers on as FillNoise does, without filling the buffer: for a
    // frame that does not show the snow (its next Draw fills the buffer anew).
    void SkipNoise();
    // One frame of snow: leaves one 2D level first (-1), then draws in 3D.
    void Draw();

    std::vector<unsigned char> pSnowBuffer; // kSize x kSize RGB, first row at t = 0
    TextureManager* texManager = nullptr;
};
