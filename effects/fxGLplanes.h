// fxGLplanes: textured planes around the origin, either a lattice of parallel slices
// along all three axes (mode 0) or a floor and a ceiling whose texture scrolls along
// the depth axis (mode 1). It draws geometry only: the caller binds the texture and
// sets blending and matrices. Scene 3 draws the demo's lattice. Main thread only.
#pragma once

#include "effects/fxGLeffect.h"

class fxGLplanes : public fxGLeffect {
  public:
    fxGLplanes() = default;
    ~fxGLplanes();
    fxGLplanes(const fxGLplanes&) = delete;
    fxGLplanes& operator=(const fxGLplanes&) = delete;

    void Create();
    // All quads of the current mode in one glBegin / glEnd; nothing in other modes.
    void Draw();

    int mode = 1;   // 0 lattice, 1 floor and ceiling
    int slices = 5; // lattice: slices + 1 planes per axis, 2 / slices apart
    int repeat = 8; // texture tiles across each quad
    float halfX = 8.0f;
    float halfY = 0.75f;
    float halfZ = 8.0f;
    float offset = 0.0f; // mode 1: texture offset along the depth axis
    TextureManager* texManager = nullptr;

  private:
    void DrawLattice();
    void DrawFloorAndCeiling();
};
