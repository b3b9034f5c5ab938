// fxGLwobble: a picture drawn into a rectangle of the screen as an N x N grid of quads
// whose inner grid lines swing their texture coordinates back and forth, each line
// with its own random phase, so the picture ripples like a flag. Two passes over the
// same grid: the mask (kCreditsMaskSlot) multiplied into the screen, the picture (kCreditsSlot) added
// (with blending on). Scene 5 draws it over the credits. Main thread only.
#pragma once

#include "effects/fxGLeffect.h"

class fxGLwobble : public fxGLeffect {
  public:
    static constexpr int kMaxGrid = 63;
    static constexpr int kWaveLength = 1024;

    // Seeds the random generator from the clock.
    fxGLwobble();
    ~fxGLwobble();
    fxGLwobble(const fxGLwobble&) = delete;
    fxGLwobble& operator=(const fxGLwobble&) = delete;

    // Logs and builds the rest grid, the wave and the random phases for `grid`.
    void Create();
    // Advances the wobble by one frame.
    void Update();
    // Updates and draws both passes; +1 level.
    void Draw();

    int mode = 0;   // 0 both directions, 1 vertical lines only, 2 horizontal only, others still
    int region = 4; // screen region 0 to 5; 4 is the right half
    int regionLeft = 0;
    int regionTop = 0;
    int regionRight = 0;
    int regionBottom = 0;
    int grid = 4; // N cells per side, 1 to kMaxGrid; fixed at Create
    float texU[kMaxGrid + 1] = {};
    float texV[kMaxGrid + 1] = {};
    float baseU[kMaxGrid + 1] = {};
    float baseV[kMaxGrid + 1] = {};
    int phaseU[kMaxGrid + 1] = {};
    int phaseV[kMaxGrid + 1] = {};
    float speedU = 3.0f;              // ms per step of phaseU
    float speedV = 4.0f;              // ms per step of phaseV
    float wave[2 * kWaveLength] = {}; // two periods, read cyclically by index up to 2047
    TextureManager* texManager = nullptr;

  private:
    int Grid() const;
    void DrawGrid(const ScreenRect& r, float dx, float dy, int n) const;
};
