// Initialize: the demo's start-up, one line per step in the fixed order. It sets the
// initial OpenGL state, runs the loading screen while every texture and display list
// is made, creates every object with its parameters, and starts the music and then
// the clock, so that demo time 0 is the start of the music.
//
// An allocation that fails anywhere in start-up ends it like a missing picture does:
// the step is named in the log and Initialize answers 0. Every object is put into its
// slot before its fields are set and its Create runs, so DeInitialize finds and
// deletes whatever exists, also when the failure came from inside a Create.
#include <cmath>
#include <new>

#include <GL/gl.h>

#include "app/Log.h"
#include "app/WindowGL.h"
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
#include "scenes/Scenes.h"

namespace {

// The step start-up is in, named in the log when an allocation inside it fails.
const char* currentStep = "";
bool outOfMemory = false;

void Step(const char* name) {
    currentStep = name;
}

// Allocates an object straight into its slot and names the step after it.
template <typename T> T* Allocate(T*& slot, const char* name) {
    Step(name);
    slot = new T;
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
    TextureManager* textures = Allocate(objects.textureManager, "TextureManager");
    textures->log = demo.log;
    textures->window = demo.window;
    SetMeshTextureManager(textures); // the mesh lists bind its slots
}

// Builds one mesh display list, logs its name and advances the loading bar.
GLuint BuildMeshList(int (*build)(), const char* name) {
    Step(name);
    const int list = build();
    demo.log->Message("DLST: '%s' ID = %i", name, list);
    objects.textureManager->DrawLoadingStep();
    return static_cast<GLuint>(list);
}

void NewTextureFont() {
    TextureFont* font = Allocate(objects.textureFont, "TextureFont");
    font->screenWidth = demo.screenWidth;
    font->screenHeight = demo.screenHeight;
    font->log = demo.log;
    font->texManager = objects.textureManager;
    font->window = demo.window;
    font->Create();
}

// The demo runs on without keyboard or mouse when the input cannot be opened.
void NewInput(WindowClassInfo* classInfo) {
    DxInput* input = Allocate(objects.input, "DxInput");
    input->hinstance = classInfo ? classInfo->instance : nullptr;
    input->hwnd = demo.window ? demo.window->hWnd : nullptr;
    input->log = demo.log;
    input->Create();
}

void NewCamera() {
    CiCamera* camera = Allocate(objects.camera, "CiCamera");
    camera->log = demo.log;
    camera->Create();
}

void NewSkybox() {
    fxGLskybox* skybox = Allocate(objects.skybox, "fxGLskybox");
    skybox->log = demo.log;
    skybox->texManager = objects.textureManager;
    skybox->Create();
}

void NewWobble() {
    fxGLwobble* wobble = Allocate(objects.wobble, "fxGLwobble");
    wobble->log = demo.log;
    wobble->texManager = objects.textureManager;
    wobble->screenWidth = demo.screenWidth;
    wobble->screenHeight = demo.screenHeight;
    wobble->Create();
}

// The lattice of scene 3: six slices per axis filling the box from -1 to 1.
void NewPlanes() {
    fxGLplanes* planes = Allocate(objects.planes, "fxGLplanes");
    planes->log = demo.log;
    planes->texManager = objects.textureManager;
    planes->mode = 0;
    planes->slices = 5;
    planes->halfX = 1.0f;
    planes->halfY = 1.0f;
    planes->halfZ = 1.0f;
    planes->repeat = 1;
    planes->Create();
}

void NewTvSnow() {
    fxGLtvsnow* snow = Allocate(objects.tvsnow, "fxGLtvsnow");
    SetOverlaySnow(snow); // the screen overlays draw through it
    snow->screenWidth = demo.screenWidth;
    snow->screenHeight = demo.screenHeight;
    snow->log = demo.log;
    snow->texManager = objects.textureManager;
    snow->Create();
}

void NewDesignLines() {
    fxGLdesignlines* lines = Allocate(objects.designlines, "fxGLdesignlines");
    lines->log = demo.log;
    lines->screenWidth = demo.screenWidth;
    lines->screenHeight = demo.screenHeight;
    lines->Create();
}

void NewFader() {
    fxGLfader* fader = Allocate(objects.fader, "fxGLfader");
    fader->log = demo.log;
    fader->screenWidth = demo.screenWidth;
    fader->screenHeight = demo.screenHeight;
    fader->Create();
}

void NewScroll(fxGLscroll*& slot) {
    fxGLscroll* scroll = Allocate(slot, "fxGLscroll");
    scroll->log = demo.log;
    scroll->texManager = objects.textureManager;
    scroll->screenWidth = demo.screenWidth;
    scroll->screenHeight = demo.screenHeight;
    scroll->Create();
}

// The shake has no log and no Create: its table is all it needs.
void NewShake() {
    fxGLshake* shake = Allocate(objects.shake, "fxGLshake");
    shake->BuildTable();
}

// One builder for both lights: white, positional, above the scene and in front of it.
void NewLights() {
    CiLight* light = Allocate(objects.light, "CiLight");
    light->log = demo.log;
    light->positioned = 1;
    light->position[0] = 0.0f;
    light->position[1] = 50.0f;
    light->position[2] = 0.0f;
    light->intensity = 1.0f;
    light->Create(0, 7);
    light->positioned = 1;
    light->position[0] = 0.0f;
    light->position[1] = 0.0f;
    light->position[2] = 5.0f;
    light->Create(1, 7);
}

// The steps of Initialize; an allocation failure inside them is an exception that
// Initialize turns into its failure result.
int RunStartup(WindowClassInfo* classInfo) {
    NewInput(classInfo);
    FillSineTable();
    NewTextureManager();
    SetInitialGLState();
    Step("Loading Screen");
    if (!objects.textureManager->LoadLoadingScreen())
        return 0;
    objects.textureManager->PrefetchCatalogue(); // decoded behind the fade-in, loaded in its turn
    objects.textureManager->FadeInLoadingScreen();
    objects.textureManager->PrepareShotDirectory();
    demo.spinAngle = 0.0f;
    Step("Textures");
    if (!objects.textureManager->LoadCatalogue())
        return 0;
    NewCamera();
    NewTextureFont();
    demo.BERGE_3D = BuildMeshList(BuildBerge3d, "BERGE_3D");
    demo.CAVE_3D = BuildMeshList(BuildCave3d, "CAVE_3D");
    demo.SPACE_3D = BuildMeshList(BuildSpace3d, "SPACE_3D");
    NewSkybox();
    NewWobble();
    NewPlanes();
    Allocate(objects.objects3d, "Ci3dObjects")->log = demo.log;
    if (!objects.objects3d->Create())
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
    objects.textureManager->DrawLoadingStep(); // the last step: the bar is full
    objects.textureManager->FadeOutLoadingScreen();
    PlayMusic();
    StartClock(); // demo time 0 is the start of the music
    return 1;
}

} // namespace

int Initialize(WindowClassInfo* classInfo, WindowGL* window, Log* log, int width, int height, int /*mixRate*/,
               int /*interpolation*/, bool /*mix16Bit*/, bool /*stereo*/, bool /*declicking*/,
               bool /*volumeRamps*/) {
    demo.window = window;
    demo.log = log;
    demo.screenWidth = width;
    demo.screenHeight = height;
    outOfMemory = false;
    try {
        return RunStartup(classInfo);
    } catch (const std::bad_alloc&) {
        outOfMemory = true;
        log->Message("MWND: Out of Memory while Creating '%s'", currentStep);
        return 0;
    }
}

bool StartupRanOutOfMemory() {
    return outOfMemory;
}
