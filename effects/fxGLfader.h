// fxGLfader: a flat colour over the whole screen with a time-varying alpha. FadeIn
// lets the colour fade away to reveal the picture, FadeOut brings it up to cover it.
// Scenes start a fade by writing fadeColor and active = 1 and call one of the two at
// the end of every frame, whether or not a fade runs; the fade advances on frameDelta
// and switches itself off at its end. Main thread only.
#pragma once

#include "effects/fxGLeffect.h"

class fxGLfader : public fxGLeffect {
  public:
    fxGLfader() = default;
    ~fxGLfader();
    fxGLfader(const fxGLfader&) = delete;
    fxGLfader& operator=(const fxGLfader&) = delete;

    void Create();
    // One frame of a fade from the colour to the picture: +1 and -1 level while
    // active, -1 while inactive.
    void FadeIn();
    // One frame of a fade from the picture to the colour; the same levels.
    void FadeOut();

    int active = 0;
    float alphaIn = 1.2f;    // falls while a fade-in runs; the colour shows fully for the first 0.2
    float alphaOut = 0.0f;   // rises while a fade-out runs, to 2.0: covered for a second duration
    float duration = 500.0f; // ms per change of 1.0 in alpha
    float fadeColor[3] = {0.0f, 0.0f, 0.0f};

  private:
    void DrawOverlay(float alpha);
};
