// The demo runtime's global state, grouped by who writes it. Initialize fills the
// object slots and DeInitialize empties them; the frame update writes the shared
// animated values once per frame and the scenes read them. One thread only.
#pragma once

#include <GL/gl.h>

class Log;
struct WindowGL;
class TextureManager;
class CiAviPlayer;
class TextureFont;
class fxGLwheel;
class fxGLtvsnow;
class fxGLdesignlines;
class fxGLskybox;
class Font3d;
class CiLight;
class Ci3dObjects;
class CiStencilSplitter;
class fxGLplasma;
class fxGLplanes;
class fxGLfractal;
class fxGLscroll;
class CiFog;
class fxGLwobble;
class fxGLparticlesystem;
class fxGLheightmorph;
class DxInput;
class CiCamera;
class CiCelShader;
class fxGLfader;
class fxGLshake;

// One pointer per runtime object, in the order shut-down deletes them. Slots marked
// "never filled" belong to the object set, but start-up leaves them empty.
struct DemoObjects {
    TextureManager* textureManager = nullptr;
    CiAviPlayer* aviPlayer1 = nullptr; // never filled
    CiAviPlayer* aviPlayer2 = nullptr; // never filled
    TextureFont* textureFont = nullptr;
    fxGLwheel* wheel = nullptr; // never filled
    fxGLtvsnow* tvsnow = nullptr;
    fxGLdesignlines* designlines = nullptr;
    fxGLskybox* skybox = nullptr;
    Font3d* font3d1 = nullptr; // never filled
    Font3d* font3d2 = nullptr; // never filled
    CiLight* light = nullptr;
    Ci3dObjects* objects3d = nullptr;
    CiStencilSplitter* stencilSplitter = nullptr; // never filled
    fxGLplasma* plasma = nullptr;                 // never filled
    fxGLplanes* planes2 = nullptr;                // never filled
    fxGLplanes* planes = nullptr;
    fxGLfractal* fractal = nullptr; // never filled
    fxGLscroll* scroll1 = nullptr;
    fxGLscroll* scroll2 = nullptr;
    CiFog* fog = nullptr; // never filled
    fxGLwobble* wobble = nullptr;
    fxGLparticlesystem* particles = nullptr; // never filled
    fxGLheightmorph* heightmorph = nullptr;  // never filled
    DxInput* input = nullptr;
    CiCamera* camera = nullptr;
    CiCelShader* celShader = nullptr; // never filled
    fxGLfader* fader = nullptr;
    fxGLshake* shake = nullptr;
};

// Values shared by the runtime and the scenes.
struct DemoShared {
    // Written by Initialize.
    WindowGL* window = nullptr;
    Log* log = nullptr;
    int screenWidth = 0; // the configured size, not the window's client size
    int screenHeight = 0;
    GLuint BERGE_3D = 0; // the mesh display lists
    GLuint CAVE_3D = 0;
    GLuint SPACE_3D = 0;
    float sineTable[1024] = {};
    // Written by the frame update every frame.
    int frameDelta = 0;       // whole milliseconds since the previous frame
    float spinAngle = 0.0f;   // degrees, 25 per second
    float waterScroll = 0.0f; // texture offset, one unit per minute
    float pulseAlpha = 0.0f;  // 0.25 .. 0.5 and back, 625 ms per half period
    bool pulseRising = false;
    // Set once each by the timeline and scene 3; never reset within a program run.
    int scene3Prepared = 0;
    int scene5Prepared = 0;
};

extern DemoObjects objects;
extern DemoShared demo;
