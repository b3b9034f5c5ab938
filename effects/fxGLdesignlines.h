// fxGLdesignlines: thin, faint one-pixel lines across the whole screen, horizontal at
// random heights and vertical at random columns, each with its own random alpha,
// placed anew every `interval` seconds of frame time: scattered over the screen
// (mode 0) or clustered in one random band (mode 1). Scenes 2 and 4 configure it
// through its fields and Draw it each frame. Main thread only.
#pragma once

#include "effects/fxGLeffect.h"

class fxGLdesignlines : public fxGLeffect {
  public:
    static constexpr int kMaxLines = 512;

    // Seeds the random generator from the clock.
    fxGLdesignlines();
    ~fxGLdesignlines();
    fxGLdesignlines(const fxGLdesignlines&) = delete;
    fxGLdesignlines& operator=(const fxGLdesignlines&) = delete;

    void Create();
    // Advances the timer, regenerates when it is due and draws; +1 level in modes 0
    // and 1, nothing at all in other modes.
    void Draw();
    // Lines anywhere on the screen.
    void Scatter();
    // Lines in one random band of screen size / clusterDivisor.
    void Cluster();

    bool horizontal = true;
    bool vertical = true;
    int mode = 0;            // 0 scattered, 1 clustered, others draw nothing
    int count = 200;         // lines per direction, at most kMaxLines
    int maxAlpha = 90;       // upper bound of a line's alpha in thousandths
    int clusterDivisor = 16; // band = screen size / this, in clustered mode
    int frozen = 0;          // nonzero: the lines stay where they are
    float interval = 0.1f;   // seconds between regenerations
    float timer = 0.0f;      // seconds since the last regeneration
    int lineX[kMaxLines] = {};
    int lineY[kMaxLines] = {};
    float lineAlpha[kMaxLines] = {}; // shared by horizontal and vertical line i

  private:
    float LineAlpha() const;
    int Count() const;
};
