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
#include "resources/ObjectWiring.h"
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

// Allocates an object straight into its slot, names the step after it and hands it the
// wiring; what is the object's own is set by its New... step.
template <typename T> T* Allocate(T*& slot, const char* name) {
    Step(name);
    slot = new T;
    HandWiring(*slot, DemoWiring());
    return slot;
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

void NewTextureManager() {
    TextureManager* texManager = Allocate(objects.texManager, "TextureManager");
    texManager->window = demo.window;
    SetMeshTextureManager(texManager); // the mesh lists bind its slots
}

// Builds one mesh display list, logs its name and advances the loading bar.
GLuint BuildMeshList(int (*build)(), const char* name) {
    Step(name);
    const int list = build();
    demo.log->Message("DLST: '%s' ID = %i", name, list);
    objects.texManager->DrawLoadingStep();
    return static_cast<GLuint>(list);
}

void NewTextureFont() {
    TextureFont* font = Allocate(objects.textureFont, "TextureFont");
    font->window = demo.window;
    font->Create();
}

// The demo runs on without keyboard or mouse when the input cannot be opened.
void NewInput(WindowClassInfo* classInfo) {
    DxInput* input = Allocate(objects.input, "DxInput");
    input->hinstance = classInfo ? classInfo->instance : nullptr;
    input->hwnd = demo.window ? demo.window->hWnd : nullptr;
    input->Create();
}

void NewCamera() {
    Allocate(objects.camera, "CiCamera")->Create();
}

void NewSkybox() {
    Allocate(objects.skybox, "fxGLskybox")->Create();
}

void NewWobble() {
    Allocate(objects.wobble, "fxGLwobble")->Create();
}

void NewPlanes() {
    fxGLplanes* planes = Allocate(objects.planes, "fxGLplanes");
    ShapeLattice(planes);
    planes->Create();
}

void NewTvSnow() {
    fxGLtvsnow* snow = Allocate(objects.tvsnow, "fxGLtvsnow");
    SetOverlaySnow(snow); // the screen overlays draw through it
    snow->Create();
}

void NewDesignLines() {
    Allocate(objects.designlines, "fxGLdesignlines")->Create();
}

void NewFader() {
    Allocate(objects.fader, "fxGLfader")->Create();
}

void NewScroll(fxGLscroll*& slot) {
    Allocate(slot, "fxGLscroll")->Create();
}

// The shake has no Create: its table is all it needs.
void NewShake() {
    Allocate(objects.shake, "fxGLshake")->BuildTable();
}

void NewLights() {
    CreateLights(Allocate(objects.light, "CiLight"));
}

// The steps of Initialize; an allocation failure inside them is an exception that
// Initialize turns into its failure result.
int RunStartup(WindowClassInfo* classInfo) {
    NewInput(classInfo);
    FillSineTable();
    NewTextureManager();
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
    NewCamera();
    NewTextureFont();
    demo.BERGE_3D = BuildMeshList(BuildBerge3d, "BERGE_3D");
    demo.CAVE_3D = BuildMeshList(BuildCave3d, "CAVE_3D");
    demo.SPACE_3D = BuildMeshList(BuildSpace3d, "SPACE_3D");
    BuildMeshPieces(demo.BERGE_3D, demo.CAVE_3D, demo.SPACE_3D); // what the scenes draw
    NewSkybox();
    NewWobble();
    NewPlanes();
    if (!Allocate(objects.objects3d, "Ci3dObjects")->Create())
        return 0;
    NewTvSnow();
    NewDesignLines();
    NewFader();
    NewScroll(objects.scroll1);
    NewScroll(objects.scroll2);
    NewShake();
    NewLights();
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
