// Scene 3, 25000 to 33500 ms: a green lattice tumbling in front of the viewer, added
// with a pulsing strength; a burst of TV snow at 29000 ms, two greetings columns
// scrolling on the right from 29500 ms, and the green fading to black from 32770 ms.
// Its preparation also loads scene 4's camera path and resets the shake.
#include <GL/gl.h>

#include "effects/fxGLeffect.h"
#include "effects/fxGLfader.h"
#include "effects/fxGLplanes.h"
#include "effects/fxGLscroll.h"
#include "effects/fxGLshake.h"
#include "effects/fxGLtvsnow.h"
#include "resources/TextureManager.h"
#include "scene/CiCamera.h"
#include "scenes/CameraPaths.h"
#include "scenes/DemoClock.h"
#include "scenes/DemoState.h"
#include "scenes/DemoTimeline.h"
#include "scenes/SceneCommon.h"
#include "scenes/SceneState.h"
#include "scenes/Scenes.h"

namespace {

// One greetings column in a band of the screen (percent of the width).
void DrawGreetingsColumn(fxGLscroll* scroll, float grey, int left, int right, float period) {
    scroll->SetColor(grey, grey, grey, 1.0f);
    scroll->blend = 1;
    scroll->texture = kGreetingsSlot;
    scroll->region = 5;
    scroll->repeat = 1;
    scroll->period = period;
    scroll->regionLeft = left;
    scroll->regionRight = right;
    scroll->regionTop = 0;
    scroll->regionBottom = 100;
    scroll->Draw();
}

void MoveSnowAlpha(int frameDelta) {
    SceneState& s = sceneState;
    if (s.snowRising) {
        s.snowAlpha += frameDelta * 0.002f;
        if (s.snowAlpha >= 1.0f) {
            s.snowAlpha = 1.0f;
            s.snowRising = 0;
        }
    } else {
        s.snowAlpha -= frameDelta * 0.002f;
        if (s.snowAlpha <= -100.0f) {
            s.snowAlpha = -100.0f;
            s.snowRising = 1;
        }
    }
}

} // namespace

void ShapeLattice(fxGLplanes* planes) {
    planes->mode = 0;
    planes->slices = 5;
    planes->halfX = 1.0f;
    planes->halfY = 1.0f;
    planes->halfZ = 1.0f;
    planes->repeat = 1;
}

void DrawGreetings(float greenLevel) {
    objects.scroll1->direction = 1; // down; the second column keeps its default (up)
    DrawGreetingsColumn(objects.scroll1, greenLevel * 0.25f, 60, 95, 10000.0f);
    DrawGreetingsColumn(objects.scroll2, greenLevel * 0.5f, 70, 92, 5000.0f);
    objects.scroll2->End2D();
}

void PrepareScene3() {
    objects.shake->index = 0;
    objects.shake->scale = 10.0f;
    objects.shake->active = 0;
    LoadCameraPath(objects.camera, kScene4Path, kScene4KeyCount);
    objects.camera->StartShot(0);
    SetFadeGrey(0.0f);
    objects.fader->active = 1;
}

void DrawScene3() {
    const float t = demoClock.demoTime;
    SceneState& s = sceneState;

    BeginBlackFrame();

    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glColor4f(0.0f, s.greenLevel, 0.0f, demo.pulseAlpha * 0.5f);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, objects.texManager->textures[kFontSlot]);
    glTranslatef(0.0f, 0.0f, -1.75f);
    glRotatef(-demo.spinAngle, 1.0f, 1.0f, 0.0f);
    glRotatef(-0.5f * demo.spinAngle, 0.0f, 1.0f, 0.0f);
    glRotatef(0.33f * demo.spinAngle, 0.0f, 0.0f, 1.0f);
    if (t >= kLatticeDarkens)
        s.greenLevel -= demo.frameDelta * 0.0016666667f;
    objects.planes->Draw();

    if (t >= kLatticeGreetings)
        DrawGreetings(s.greenLevel);
    // At an opacity of 0 or below the snow leaves every pixel as it is: only its noise
    // moves on, so the demo's random numbers run as they always do (the generator is
    // stepped past the noise without drawing it).
    if (s.snowAlpha > 0.0f) {
        glEnable(GL_BLEND);
        glColor4f(1.0f, 1.0f, 1.0f, s.snowAlpha);
        objects.tvsnow->Draw();
    } else {
        objects.tvsnow->SkipNoise();
    }
    if (t >= kLatticeSnow)
        MoveSnowAlpha(demo.frameDelta);
    if (t >= kLatticeFlash && t < kLatticeFlashEnd)
        objects.fader->active = 1;
    DrawFilterOverlay();
    objects.fader->FadeIn();
}
