// Initialize: the demo's start-up, one line per step in the fixed order. It sets the
// initial OpenGL state, runs the loading screen while every texture and display list
// is made, creates every object with its parameters, and starts the music and then
// the clock, so that demo time 0 is the start of the music.
//
// An allocation that fails anywhere in start-up ends it like a missing picture does:
// the step is named in the log and Initialize answers 0. Every object is put into its
// slot before its fields are set and its Create runs, so DeInitialize finds and
// deletes whatever exists, also when the failure came from inside a Create.
//
// An end request from outside (a signal) stops start-up at its next step the same way:
// Initialize answers 0 and says so (StartupWasStopped), and shut-down runs as usual.
#include <cmath>
#include <new>

#include <GL/gl.h>

#include "app/Log.h"
#include "app/WindowGL.h"
#include "platform/ProcessSignals.h"
#include "effects/fxGLdesignlines.h"
#include "effects/fxGLfader.h"
#include "effects/fxGLplanes.h"
#include "effects/fxGLscroll.h"
#include "effects/fxGLshake.h"
#include "effects/fxGLskybox.h"
#include "effects/fxGLtvsnow.h"
#include "effects/fxGLwobble.h"
#include "resources/MeshLists.h"
#include "resources/TextureFont.h"
#include "resources/TextureManager.h"
#include "runtime/Demo.h"
#include "runtime/Clock.h"
#include "runtime/Music.h"
#include "scene/Ci3dObjects.h"
#include "scene/CiCamera.h"
#include "scene/CiLight.h"
#include "scene/DxInput.h"
#include "scenes/DemoState.h"
#include "scenes/ObjectWiring.h"
#include "scenes/SceneCommon.h"
#include "scenes/SceneState.h"
#include "scenes/Scenes.h"

namespace {

// The step start-up is in, named in the log when an allocation inside it fails.
const char* currentStep = "";
bool outOfMemory = false;
bool stopped = false;

// Thrown by a step that finds an end request waiting.
struct EndRequested {};

void Step(const char* name) {
    if (TerminationRequested())
        throw EndRequested{};
    currentStep = name;
}

// What every object gets from start-up: the log, the texture manager once it exists
// and the picture area's size.
ObjectWiring DemoWiring() {
    return {demo.log, objects.texManager, demo.screenWidth, demo.screenHeight};
}

// The window class start-up was given, for the input's devices.
WindowClassInfo* startupClassInfo = nullptr;

// What start-up does with each class of object once it is in its slot and wired: its
// own settings and its Create. False when start-up cannot go on without it.
template <typename T> bool Finish(T& object) {
    object.Create();
    return true;
}

// The demo runs on without keyboard or mouse when the input cannot be opened.
bool Finish(DxInput& input) {
    input.hinstance = startupClassInfo ? startupClassInfo->instance : nullptr;
    input.hwnd = demo.window ? demo.window->hWnd : nullptr;
    input.Create();
    return true;
}

bool Finish(TextureManager& texManager) {
    texManager.window = demo.window;
    SetMeshTextureManager(&texManager); // the mesh lists bind its slots
    return true;
}

bool Finish(TextureFont& font) {
    font.window = demo.window;
    font.Create();
    return true;
}

bool Finish(fxGLplanes& planes) {
    ShapeLattice(&planes);
    planes.Create();
    return true;
}

bool Finish(Ci3dObjects& container) {
    return container.Create() != 0;
}

bool Finish(fxGLtvsnow& snow) {
    SetOverlaySnow(&snow); // the screen overlays draw through it
    snow.Create();
    return true;
}

// The shake has no Create: its table is all it needs.
bool Finish(fxGLshake& shake) {
    shake.BuildTable();
    return true;
}

bool Finish(CiLight& light) {
    CreateLights(&light);
    return true;
}

// Allocates the object of a table row straight into its slot, names the step after its
// class and hands it the wiring, then finishes it, when the row's stage and turn are
// the ones start-up is at. Rows never made compile to nothing.
template <StartupStage kStage, int kTurn, typename T>
bool MakeInTurn(StartupStage stage, int turn, T*& slot, const char* className) {
    if constexpr (kStage == StartupStage::Never) {
        return true;
    } else {
        if (stage != kStage || turn != kTurn)
            return true;
        Step(className);
        slot = new T;
        HandWiring(*slot, DemoWiring());
        return Finish(*slot);
    }
}

// Makes the objects of one stage of start-up, in their turns (the object table).
bool MakeObjects(StartupStage stage) {
    for (int turn = 1; turn <= kMostStartupTurns; ++turn) {
#define DEMO_OBJECT_MAKE(Class, slot, madeIn, madeTurn)                                                      \
    if (!MakeInTurn<StartupStage::madeIn, madeTurn>(stage, turn, objects.slot, #Class))                      \
        return false;
        DEMO_OBJECTS(DEMO_OBJECT_MAKE)
#undef DEMO_OBJECT_MAKE
    }
    return true;
}

void FillSineTable() {
    for (int i = 0; i < 1024; ++i)
        demo.sineTable[i] = static_cast<float>(300.0 * std::sin(i * 0.012265625));
}

void SetInitialGLState() {
    glClearColor(0.0f, 0.0f, 0.0f, 0.5f);
    glClearDepth(1.0);
    glClearStencil(0);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_DEPTH_TEST);
    glShadeModel(GL_SMOOTH);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SwapSurfaceBuffers(demo.window->hDC); // a black first picture
}

// Builds one mesh display list, logs its name and advances the loading bar.
GLuint BuildMeshList(int (*build)(), const char* name) {
    Step(name);
    const int list = build();
    demo.log->Message("DLST: '%s' ID = %i", name, list);
    objects.texManager->DrawLoadingStep();
    return static_cast<GLuint>(list);
}

// The steps of Initialize; an allocation failure inside them is an exception that
// Initialize turns into its failure result.
int RunStartup(WindowClassInfo* classInfo) {
    startupClassInfo = classInfo;
    FillSineTable();
    MakeObjects(StartupStage::OnTheWindow); // the input, the texture manager
    SetInitialGLState();
    Step("Loading Screen");
    if (!objects.texManager->LoadLoadingScreen())
        return 0;
    objects.texManager->PrefetchCatalogue(); // decoded behind the fade-in, loaded in its turn
    objects.texManager->FadeInLoadingScreen();
    objects.texManager->PrepareShotDirectory();
    demo.spinAngle = 0.0f;
    Step("Textures");
    if (!objects.texManager->LoadCatalogue())
        return 0;
    MakeObjects(StartupStage::AfterTheTextures); // the camera, the texture font
    demo.BERGE_3D = BuildMeshList(BuildBerge3d, "BERGE_3D");
    demo.CAVE_3D = BuildMeshList(BuildCave3d, "CAVE_3D");
    demo.SPACE_3D = BuildMeshList(BuildSpace3d, "SPACE_3D");
    BuildMeshPieces(demo.BERGE_3D, demo.CAVE_3D, demo.SPACE_3D); // what the scenes draw
    // The effects, the object container (start-up stops without it) and the lights.
    if (!MakeObjects(StartupStage::AfterTheMeshLists))
        return 0;
    Step("Scene 1");
    PrepareScene1();
    Step("Music");
    OpenMusic();
    objects.texManager->DrawLoadingStep(); // the last step: the bar is full
    objects.texManager->FadeOutLoadingScreen();
    Step("Clock");
    PlayMusic();
    StartClock(); // demo time 0 is the start of the music
    return 1;
}

} // namespace

void ResetDemoRecords() {
    objects = DemoObjects{};
    demo = DemoShared{};
    demoClock = DemoClock{};
    sceneState = SceneState{};
}

int Initialize(WindowClassInfo* classInfo, WindowGL* window, Log* log, int width, int height, int /*mixRate*/,
               int /*interpolation*/, bool /*mix16Bit*/, bool /*stereo*/, bool /*declicking*/,
               bool /*volumeRamps*/) {
    demo.window = window;
    demo.log = log;
    demo.screenWidth = width;
    demo.screenHeight = height;
    outOfMemory = false;
    stopped = false;
    try {
        return RunStartup(classInfo);
    } catch (const EndRequested&) {
        stopped = true;
        return 0;
    } catch (const std::bad_alloc&) {
        outOfMemory = true;
        log->Message("MWND: Out of Memory while Creating '%s'", currentStep);
        return 0;
    }
}

bool StartupRanOutOfMemory() {
    return outOfMemory;
}

bool StartupWasStopped() {
    return stopped;
}
