// The base of every effect: the fields all effects share (frame delta, colour, screen
// size, logger handle, blend flag) and the small 2D toolkit they draw overlays with.
// Effects are plain records without virtual operations; the runtime creates each one
// at start-up and deletes it at shut-down.
#pragma once

class Log;
class TextureManager;

class fxGLeffect {
  public:
    float frameDelta = 0.0f;   // milliseconds of the last frame, written by the frame update
    double pi = 3.1415926535;  // pi to ten decimals
    float color[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    int screenWidth = 0;       // the configured screen size of all 2D work
    int screenHeight = 0;
    Log* log = nullptr;
    int blend = 0;
};
