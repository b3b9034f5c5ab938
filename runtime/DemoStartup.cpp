// Initialize: the demo's start-up, one line per step in the fixed order. It sets the
// initial OpenGL state, runs the loading screen while every texture and display list
// is made, creates every object with its parameters, and starts the music and then
// the clock, so that demo time 0 is the start of the music.
#include <cmath>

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
#include "runtime/DemoClock.h"
#include "runtime/DemoState.h"
#include "runtime/Music.h"
#include "scene/Ci3dObjects.h"
#include "scene/CiCamera.h"
#include "scene/CiLight.h"
#include "scene/DxInput.h"
#include "scenes/Scenes.h"

DemoObjects objects;
DemoShared demo;

namespace {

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

TextureManager* NewTextureManager() {
    TextureManager* textures = new TextureManager;
    textures->log = demo.log;
    textures->window = demo.window;
    return textures;
}

// Builds one mesh display list, logs its name and advances the loading bar.
GLuint BuildMeshList(int (*build)(), const char* name) {
    const int list = build();
    demo.log->Message("DLST: '%s' ID = %i", name, list);
    objects.textureManager->DrawLoadingStep();
    return static_cast<GLuint>(list);
}

TextureFont* NewTextureFont() {
    TextureFont* font = new TextureFont;
    font->screenWidth = demo.screenWidth;
    font->screenHeight = demo.screenHeight;
    font->log = demo.log;
    font->texManager = objects.textureManager;
    font->Create();
    return font;
}

// The demo runs on without keyboard or mouse when the input cannot be opened.
DxInput* NewInput(WindowClassInfo* classInfo) {
    DxInput* input = new DxInput;
    input->hinstance = classInfo ? classInfo->instance : nullptr;
    input->hwnd = demo.window ? demo.window->hWnd : nullptr;
    input->log = demo.log;
    input->Create();
    return input;
}

CiCamera* NewCamera() {
    CiCamera* camera = new CiCamera;
    camera->log = demo.log;
    camera->Create();
    return camera;
}

fxGLskybox* NewSkybox() {
    fxGLskybox* skybox = new fxGLskybox;
    skybox->log = demo.log;
    skybox->texManager = objects.textureManager;
    skybox->Create();
    return skybox;
}

fxGLwobble* NewWobble() {
    fxGLwobble* wobble = new fxGLwobble;
    wobble->log = demo.log;
    wobble->texManager = objects.textureManager;
    wobble->screenWidth = demo.screenWidth;
    wobble->screenHeight = demo.screenHeight;
    wobble->Create();
    return wobble;
}

// The lattice of scene 3: six slices per axis filling the box from -1 to 1.
fxGLplanes* NewPlanes() {
    fxGLplanes* planes = new fxGLplanes;
    planes->log = demo.log;
    planes->texManager = objects.textureManager;
    planes->mode = 0;
    planes->slices = 5;
    planes->halfX = 1.0f;
    planes->halfY = 1.0f;
    planes->halfZ = 1.0f;
    planes->repeat = 1;
    planes->Create();
    return planes;
}

fxGLtvsnow* NewTvSnow() {
    fxGLtvsnow* snow = new fxGLtvsnow;
    snow->screenWidth = demo.screenWidth;
    snow->screenHeight = demo.screenHeight;
    snow->log = demo.log;
    snow->texManager = objects.textureManager;
    snow->Create();
    return snow;
}

fxGLdesignlines* NewDesignLines() {
    fxGLdesignlines* lines = new fxGLdesignlines;
    lines->log = demo.log;
    lines->screenWidth = demo.screenWidth;
    lines->screenHeight = demo.screenHeight;
    lines->Create();
    return lines;
}

fxGLfader* NewFader() {
    fxGLfader* fader = new fxGLfader;
    fader->log = demo.log;
    fader->screenWidth = demo.screenWidth;
    fader->screenHeight = demo.screenHeight;
    fader->Create();
    return fader;
}

fxGLscroll* NewScroll() {
    fxGLscroll* scroll = new fxGLscroll;
    scroll->log = demo.log;
    scroll->texManager = objects.textureManager;
    scroll->screenWidth = demo.screenWidth;
    scroll->screenHeight = demo.screenHeight;
    scroll->Create();
    return scroll;
}

// The shake has no log and no Create: its table is all it needs.
fxGLshake* NewShake() {
    fxGLshake* shake = new fxGLshake;
    shake->BuildTable();
    return shake;
}

// One builder for both lights: white, positional, above the scene and in front of it.
CiLight* NewLights() {
    CiLight* light = new CiLight;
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
    return light;
}

} // namespace

int Initialize(WindowClassInfo* classInfo, WindowGL* window, Log* log, int width, int height,
               int /*mixRate*/, int /*interpolation*/, bool /*mix16Bit*/, bool /*stereo*/, bool /*declicking*/,
               bool /*volumeRamps*/) {
    demo.window = window;
    demo.log = log;
    demo.screenWidth = width;
    demo.screenHeight = height;
    objects.input = NewInput(classInfo);
    FillSineTable();
    objects.textureManager = NewTextureManager();
    SetInitialGLState();
    if (!objects.textureManager->LoadLoadingScreen())
        return 0;
    objects.textureManager->FadeInLoadingScreen();
    objects.textureManager->PrepareShotDirectory();
    demo.spinAngle = 0.0f;
    if (!objects.textureManager->LoadCatalogue())
        return 0;
    objects.camera = NewCamera();
    objects.textureFont = NewTextureFont();
    demo.BERGE_3D = BuildMeshList(BuildBerge3d, "BERGE_3D");
    demo.CAVE_3D = BuildMeshList(BuildCave3d, "CAVE_3D");
    demo.SPACE_3D = BuildMeshList(BuildSpace3d, "SPACE_3D");
    objects.skybox = NewSkybox();
    objects.wobble = NewWobble();
    objects.planes = NewPlanes();
    objects.objects3d = new Ci3dObjects;
    objects.objects3d->log = demo.log;
    if (!objects.objects3d->Create())
        return 0;
    objects.tvsnow = NewTvSnow();
    objects.designlines = NewDesignLines();
    objects.fader = NewFader();
    objects.scroll1 = NewScroll();
    objects.scroll2 = NewScroll();
    objects.shake = NewShake();
    objects.light = NewLights();
    PrepareScene1();
    OpenMusic();
    objects.textureManager->DrawLoadingStep(); // the last step: the bar is full
    objects.textureManager->FadeOutLoadingScreen();
    PlayMusic();
    StartClock(); // demo time 0 is the start of the music
    return 1;
}
