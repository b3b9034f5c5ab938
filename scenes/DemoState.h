// The demo's global records, grouped by who writes them. They live below the runtime
// so the scenes can read them: the runtime writes them (Initialize fills the object
// slots and DeInitialize empties them; the frame update writes the shared animated
// values once per frame), the scenes read them and write only the values marked so.
// Defined in DemoState.cpp. One thread only.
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

// One pointer per runtime object, in the order shut-down deletes them. Each is written
// by the start-up step named beside it (the object goes into its slot before its fields
// are set) and deleted and emptied by DeInitialize. Slots marked "never filled" belong
// to the object set, but start-up leaves them empty.
struct DemoObjects {
    TextureManager* texManager = nullptr;         // NewTextureManager
    CiAviPlayer* aviPlayer1 = nullptr;            // never filled
    CiAviPlayer* aviPlayer2 = nullptr;            // never filled
    TextureFont* textureFont = nullptr;           // NewTextureFont
    fxGLwheel* wheel = nullptr;                   // never filled
    fxGLtvsnow* tvsnow = nullptr;                 // NewTvSnow
    fxGLdesignlines* designlines = nullptr;       // NewDesignLines
    fxGLskybox* skybox = nullptr;                 // NewSkybox
    Font3d* font3d1 = nullptr;                    // never filled
    Font3d* font3d2 = nullptr;                    // never filled
    CiLight* light = nullptr;                     // NewLights
    Ci3dObjects* objects3d = nullptr;             // RunStartup ("Ci3dObjects")
    CiStencilSplitter* stencilSplitter = nullptr; // never filled
    fxGLplasma* plasma = nullptr;                 // never filled
    fxGLplanes* planes2 = nullptr;                // never filled
    fxGLplanes* planes = nullptr;                 // NewPlanes
    fxGLfractal* fractal = nullptr;               // never filled
    fxGLscroll* scroll1 = nullptr;                // NewScroll
    fxGLscroll* scroll2 = nullptr;                // NewScroll
    CiFog* fog = nullptr;                         // never filled
    fxGLwobble* wobble = nullptr;                 // NewWobble
    fxGLparticlesystem* particles = nullptr;      // never filled
    fxGLheightmorph* heightmorph = nullptr;       // never filled
    DxInput* input = nullptr;                     // NewInput
    CiCamera* camera = nullptr;                   // NewCamera
    CiCelShader* celShader = nullptr;             // never filled
    fxGLfader* fader = nullptr;                   // NewFader
    fxGLshake* shake = nullptr;                   // NewShake
};

// Calls visit(slot) for every slot of the table in the order above, the empty ones
// included: what every object gets after start-up (a new screen size) is handed to
// all of them through this one list.
template <typename Visit> void ForEachObjectSlot(DemoObjects& table, Visit&& visit) {
    visit(table.texManager);
    visit(table.aviPlayer1);
    visit(table.aviPlayer2);
    visit(table.textureFont);
    visit(table.wheel);
    visit(table.tvsnow);
    visit(table.designlines);
    visit(table.skybox);
    visit(table.font3d1);
    visit(table.font3d2);
    visit(table.light);
    visit(table.objects3d);
    visit(table.stencilSplitter);
    visit(table.plasma);
    visit(table.planes2);
    visit(table.planes);
    visit(table.fractal);
    visit(table.scroll1);
    visit(table.scroll2);
    visit(table.fog);
    visit(table.wobble);
    visit(table.particles);
    visit(table.heightmorph);
    visit(table.input);
    visit(table.camera);
    visit(table.celShader);
    visit(table.fader);
    visit(table.shake);
}

// Values shared by the runtime and the scenes.
struct DemoShared {
    // Written by Initialize.
    WindowGL* window = nullptr; // the shell's window record; not owned
    Log* log = nullptr;         // the shell's log; not owned
    // Written by Initialize and, when the window's picture area changes, by Update.
    int screenWidth = 0;  // pixels: the picture area's size, not the window's client size
    int screenHeight = 0; // pixels
    // Display list names, written by RunStartup (BuildMeshList) and zeroed by DeInitialize.
    GLuint BERGE_3D = 0;
    GLuint CAVE_3D = 0;
    GLuint SPACE_3D = 0;
    // FillSineTable at start-up: entry i is 300 sin(0.012265625 i), the angle in radians
    // (a period about every 512 entries); scene 4's surges read it.
    float sineTable[1024] = {};
    // Written by the frame update (Update) every frame.
    int frameDelta = 0;       // whole milliseconds since the previous frame
    float spinAngle = 0.0f;   // degrees, 25 per second; RunStartup sets it to 0
    float waterScroll = 0.0f; // texture coordinates, one unit per minute; scene 1's water
                              // layers also flip its sign, once per layer
    float pulseAlpha = 0.0f;  // alpha, 0.25 .. 0.5 and back, 625 ms per half period
    bool pulseRising = false; // the pulse's direction, turned by Update at either end
    // Set by Update when S is pressed; Draw takes the shot of the frame it has just drawn,
    // before the swap, and clears it.
    bool shotRequested = false;
    // Set to 1 once each and never reset within a program run, both by the timeline
    // (Draw) right after it ran PrepareScene3 or PrepareScene5.
    int scene3Prepared = 0;
    int scene5Prepared = 0;
};

extern DemoObjects objects;
extern DemoShared demo;
