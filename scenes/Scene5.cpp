// Scene 5, from 50100 ms to the end: a slow flight through the space structure inside
// the nebula sky box in four shots, opening with a white flash; the credits ripple
// across a wide band during the fourth shot, and from 84000 ms the picture fades out.
#include <GL/gl.h>

#include "effects/fxGLeffect.h"
#include "effects/fxGLfader.h"
#include "effects/fxGLskybox.h"
#include "effects/fxGLwobble.h"
#include "scene/CiCamera.h"
#include "scenes/DemoClock.h"
#include "scenes/DemoState.h"
#include "scenes/SceneState.h"
#include "scenes/Scenes.h"

namespace {

const CameraKey kScene5Path[8] = {
    {{-30.99f, -15.11f, 33.71f}, {-30.74f, -14.61f, 32.73f}, 11600},
    {{-28.91f, -10.90f, 25.57f}, {-29.35f, -11.56f, 26.48f}, 0},
    {{42.75f, 4.29f, 21.59f}, {42.07f, 4.09f, 20.85f}, 4150},
    {{33.68f, -1.22f, -10.93f}, {33.76f, -1.35f, -11.93f}, 0},
    {{8.02f, -1.04f, 19.56f}, {7.04f, -0.88f, 19.81f}, 7850},
    {{-3.04f, 1.34f, 24.51f}, {-2.26f, 1.06f, 23.88f}, 0},
    {{14.97f, -8.90f, -35.14f}, {15.95f, -8.69f, -35.34f}, 13200},
    {{67.00f, 7.30f, 9.43f}, {66.05f, 7.18f, 9.13f}, 0},
};

struct PushWindow {
    float from, to, depth;
};
// The creeping push of the first shot; the last window is open-ended.
const PushWindow kPush[] = {
    {61857.0f, 61968.0f, 0.3f}, {61968.0f, 62079.0f, 0.6f}, {62079.0f, 62190.0f, 0.90000004f},
    {62190.0f, 62301.0f, 1.2f}, {62301.0f, 62412.0f, 1.5f}, {62412.0f, 1e30f, 1.8000001f},
};

} // namespace

void PrepareScene5() {
    LoadCameraPath(objects.camera, kScene5Path, 8);
    objects.camera->StartShot(0);
    SetFadeGrey(1.0f);
    objects.fader->active = 1;
}

void DrawScene5() {
    const float t = demoClock.demoTime;
    SceneState& s = sceneState;
    fxGLfader* fader = objects.fader;

    glLoadIdentity();
    CloseOpen2DLevels();
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glDisable(GL_STENCIL_TEST);

    if (objects.camera->Advance(s.cameraPathLength[2], s.scene5Shot))
        fader->active = 1;
    if (s.scene5Shot >= 2)
        SetFadeGrey(0.0f);
    if (s.scene5Shot < 2)
        for (const PushWindow& w : kPush)
            if (t >= w.from && t <= w.to)
                glTranslatef(0.0f, 0.0f, w.depth);
    objects.camera->Apply();

    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    glDisable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    objects.skybox->textureSet = 1;
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    objects.skybox->Draw(0.0f, 0.0f, 0.0f, 500.0f, 500.0f, 500.0f);

    glDisable(GL_LIGHT0);
    glEnable(GL_LIGHT1);
    glEnable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_CULL_FACE);
    glCallList(demo.SPACE_3D);

    if (s.scene5Shot >= 6) {
        fxGLwobble* credits = objects.wobble;
        credits->blend = 1;
        credits->region = 5;
        credits->regionLeft = 0;
        credits->regionRight = 100;
        credits->regionTop = 15;
        credits->regionBottom = 85;
        credits->SetColor(1.0f, 1.0f, 1.0f, 1.0f);
        credits->Draw();
        credits->End2D();
    }
    DrawFilterOverlay();
    fader->End2D();
    if (t <= 84000.0f)
        fader->FadeIn();
    if (t >= 84000.0f) {
        fader->duration = 3000.0f;
        fader->active = 1;
        fader->FadeOut();
    }
}
