// The demo's global records, grouped by who writes them. They live below the runtime
// so the scenes can read them: the runtime writes them (Initialize fills the object
// slots and DeInitialize empties them; the frame update writes the shared animated
// values once per frame), the scenes read them and write only the values marked so.
// Defined in DemoState.cpp. One thread only.
#pragma once

#include <GL/gl.h>

class Log;
struct WindowGL;

// When start-up makes an object: on the window, before the loading screen; once the
// catalogue's textures are loaded; once the mesh display lists are built; or never (the
// slot belongs to the object set, but start-up leaves it empty).
enum class StartupStage { Never, OnTheWindow, AfterTheTextures, AfterTheMeshLists };

// Every object of the demo, one row each, in the order shut-down deletes them: its
// class, its slot, and the stage of start-up that makes it with its turn there (1 first).
// The object record, the list of its slots (ForEachObjectSlot), start-up's creation
// order (runtime/DemoStartup.cpp) and shut-down's (runtime/DemoShutdown.cpp) all come
// from this one table. X(Class, slot, stage, turn).
// clang-format off
#define DEMO_OBJECTS(X)                                                \
    X(TextureManager,     texManager,      OnTheWindow,        2)      \
    X(CiAviPlayer,        aviPlayer1,      Never,              0)      \
    X(CiAviPlayer,        aviPlayer2,      Never,              0)      \
    X(TextureFont,        textureFont,     AfterTheTextures,   2)      \
    X(fxGLwheel,          wheel,           Never,              0)      \
    X(fxGLtvsnow,         tvsnow,          AfterTheMeshLists,  5)      \
    X(fxGLdesignlines,    designlines,     AfterTheMeshLists,  6)      \
    X(fxGLskybox,         skybox,          AfterTheMeshLists,  1)      \
    X(Font3d,             font3d1,         Never,              0)      \
    X(Font3d,             font3d2,         Never,              0)      \
    X(CiLight,            light,           AfterTheMeshLists, 11)      \
    X(Ci3dObjects,        objects3d,       AfterTheMeshLists,  4)      \
    X(CiStencilSplitter,  stencilSplitter, Never,              0)      \
    X(fxGLplasma,         plasma,          Never,              0)      \
    X(fxGLplanes,         planes2,         Never,              0)      \
    X(fxGLplanes,         planes,          AfterTheMeshLists,  3)      \
    X(fxGLfractal,        fractal,         Never,              0)      \
    X(fxGLscroll,         scroll1,         AfterTheMeshLists,  8)      \
    X(fxGLscroll,         scroll2,         AfterTheMeshLists,  9)      \
    X(CiFog,              fog,             Never,              0)      \
    X(fxGLwobble,         wobble,          AfterTheMeshLists,  2)      \
    X(fxGLparticlesystem, particles,       Never,              0)      \
    X(fxGLheightmorph,    heightmorph,     Never,              0)      \
    X(DxInput,            input,           OnTheWindow,        1)      \
    X(CiCamera,           camera,          AfterTheTextures,   1)      \
    X(CiCelShader,        celShader,       Never,              0)      \
    X(fxGLfader,          fader,           AfterTheMeshLists,  7)      \
    X(fxGLshake,          shake,           AfterTheMeshLists, 10)
// clang-format on

#define DEMO_OBJECT_CLASS(Class, slot, stage, turn) class Class;
DEMO_OBJECTS(DEMO_OBJECT_CLASS)
#undef DEMO_OBJECT_CLASS

// One pointer per object, in the table's order. A slot is filled by start-up (the
// object goes into its slot before its fields are set) and deleted and emptied by
// DeInitialize.
struct DemoObjects {
#define DEMO_OBJECT_SLOT(Class, slot, stage, turn) Class* slot = nullptr;
    DEMO_OBJECTS(DEMO_OBJECT_SLOT)
#undef DEMO_OBJECT_SLOT
};

// Calls visit(slot) for every slot of the table in its order, the empty ones included:
// what every object gets after start-up (a new screen size) is handed to all of them
// through this one list.
template <typename Visit> void ForEachObjectSlot(DemoObjects& table, Visit&& visit) {
#define DEMO_OBJECT_VISIT(Class, slot, stage, turn) visit(table.slot);
    DEMO_OBJECTS(DEMO_OBJECT_VISIT)
#undef DEMO_OBJECT_VISIT
}

// Each stage's objects have the turns 1, 2, ... once each; the never made have turn 0.
namespace demo_objects {

struct Turn {
    StartupStage stage;
    int turn;
};
constexpr Turn kTurns[] = {
#define DEMO_OBJECT_TURN(Class, slot, stage, turn) {StartupStage::stage, turn},
    DEMO_OBJECTS(DEMO_OBJECT_TURN)
#undef DEMO_OBJECT_TURN
};

constexpr bool EachStageTakesItsTurnsInOrder() {
    for (const Turn& row : kTurns) {
        if ((row.stage == StartupStage::Never) != (row.turn == 0))
            return false;
        int sameStage = 0, sameTurn = 0;
        for (const Turn& other : kTurns) {
            sameStage += other.stage == row.stage;
            sameTurn += other.stage == row.stage && other.turn == row.turn;
        }
        if (row.stage != StartupStage::Never && (sameTurn != 1 || row.turn > sameStage))
            return false;
    }
    return true;
}
static_assert(EachStageTakesItsTurnsInOrder(),
              "every stage of start-up makes its objects in turns 1, 2, ...");

constexpr int MostTurns() {
    int most = 0;
    for (const Turn& row : kTurns)
        most = row.turn > most ? row.turn : most;
    return most;
}

} // namespace demo_objects

// The most objects one stage of start-up makes.
constexpr int kMostStartupTurns = demo_objects::MostTurns();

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
