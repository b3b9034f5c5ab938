// fxGLskybox: an axis-aligned box of six textured quads around a centre, one texture
// per face, seen from inside as the sky (texture set 0, slots 40 to 45) or space (any
// other set, slots 30 to 35). Scenes 1 and 5 draw it after setting the view and the
// OpenGL state; Draw sets no state but the bound texture. Main thread only.
#pragma once

#include "effects/fxGLeffect.h"

class fxGLskybox : public fxGLeffect {
  public:
    fxGLskybox() = default;
    ~fxGLskybox();
    fxGLskybox(const fxGLskybox&) = delete;
    fxGLskybox& operator=(const fxGLskybox&) = delete;

    void Create();
    // The box centred on (x, y, z) with full edge lengths sizeX, sizeY, sizeZ; faces
    // ahead, behind, below, above, left, right.
    void Draw(float x, float y, float z, float sizeX, float sizeY, float sizeZ);

    int textureSet = 0;
    TextureManager* texManager = nullptr;
};
