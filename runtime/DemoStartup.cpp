// Initialize: the demo's start-up, one line per step in the fixed order. It sets the
// initial OpenGL state, runs the loading screen while every texture and display list
// is made, creates every object with its parameters, and starts the music and then
// the clock, so that demo time 0 is the start of the music.
#include <cmath>

#include <GL/gl.h>

#include "app/WindowGL.h"
#include "resources/TextureFont.h"
#include "resources/TextureManager.h"
#include "runtime/Demo.h"
#include "runtime/DemoClock.h"
#include "runtime/DemoState.h"
#include "runtime/Music.h"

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

TextureFont* NewTextureFont() {
    TextureFont* font = new TextureFont;
    font->screenWidth = demo.screenWidth;
    font->screenHeight = demo.screenHeight;
    font->log = demo.log;
    font->texManager = objects.textureManager;
    font->Create();
    return font;
}

} // namespace

int Initialize(WindowClassInfo* /*classInfo*/, WindowGL* window, Log* log, int width, int height,
               int /*mixRate*/, int /*interpolation*/, bool /*mix16Bit*/, bool /*stereo*/, bool /*declicking*/,
               bool /*volumeRamps*/) {
    demo.window = window;
    demo.log = log;
    demo.screenWidth = width;
    demo.screenHeight = height;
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
    objects.textureFont = NewTextureFont();
    OpenMusic();
    objects.textureManager->DrawLoadingStep(); // the last step: the bar is full
    objects.textureManager->FadeOutLoadingScreen();
    PlayMusic();
    StartClock(); // demo time 0 is the start of the music
    return 1;
}
