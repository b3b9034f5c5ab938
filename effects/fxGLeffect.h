// The base of every effect: the fields all effects share (frame delta, colour, screen
// size, logger handle, blend flag) and the small 2D toolkit they draw overlays with.
// Effects are plain records without virtual operations; the runtime creates each one
// at start-up and deletes it at shut-down.
//
// A 2D level is one push of both the projection and the modelview matrix with a
// pixel orthographic projection (origin top-left, y down). Begin2D enters one level
// and End2D leaves one; the effect routines do not balance them, the scenes do (every
// scene frame begins by closing all levels). Routines set the OpenGL state they need
// and restore nothing. Main thread only.
#pragma once

class Log;
class TextureManager;
class fxGLtvsnow;

// A pixel rectangle of the screen, in the y-down coordinates of Begin2D.
struct ScreenRect {
    int x0, y0, x1, y1;
};

class fxGLeffect {
  public:
    // Stores the colour and makes it OpenGL's current colour.
    void SetColor(float r, float g, float b, float a);
    // Enters one 2D level; the modelview matrix stays current.
    void Begin2D();
    // Leaves one 2D level; the modelview matrix stays current.
    void End2D();
    // The bound texture upright over the whole screen; stays in 2D mode (+1 level).
    void DrawScreenQuad();

    // The pixel rectangle of screen region 0 to 5: the whole screen, the top, bottom,
    // left or right half, or the percentages left, top, right, bottom (region 5).
    ScreenRect RegionRect(int region, int left, int top, int right, int bottom) const;

    float frameDelta = 0.0f;  // milliseconds of the last frame, written by the frame update
    double pi = 3.1415926535; // pi to ten decimals
    float color[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    int screenWidth = 0; // the screen size of all 2D work: the picture area (start-up, Update)
    int screenHeight = 0;
    Log* log = nullptr;
    int blend = 0;
};

// The demo's standard screen overlays, drawn through the TV snow object's screen quad
// with the textures of its texture manager; both do nothing while none is handed in.
// Start-up hands the TV snow object in once it exists; shut-down takes it back
// (nullptr) before deleting it. Not owned.
void SetOverlaySnow(fxGLtvsnow* snow);
// Darkens the picture with the filter texture (kFilterSlot); enters and leaves its level.
void DrawFilterOverlay();
// The picture frame: multiplies with its mask (kFrameMaskSlot), adds the frame (kFrameSlot);
// returns with two 2D levels entered.
void DrawFrameOverlay();
