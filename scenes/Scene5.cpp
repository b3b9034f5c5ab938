// Scene 5, from 50100 ms to the end: a slow flight through the space structure inside
// the nebula sky box in four shots, opening with a white flash; the credits ripple
// across a wide band during the fourth shot, and from 84000 ms the picture fades out.
#include <GL/gl.h>

#include "effects/fxGLeffect.h"
#include "effects/fxGLfader.h"
#include "effects/fxGLskybox.h"
#include "effects/fxGLwobble.h"
#include "resources/MeshLists.h"
#include "scene/CiCamera.h"
#include "scenes/CameraPaths.h"
#include "scenes/DemoClock.h"
#include "scenes/DemoState.h"
#include "scenes/DemoTimeline.h"
#include "scenes/SceneCommon.h"
#include "scenes/SceneState.h"
#include "scenes/Scenes.h"

namespace {

struct PushWindow {
    float from, to, depth;
};
// The creeping push of the first shot; the last window is open-ended.
const PushWindow kPush[] = {
    {61857.0f, 61968.0f, 0.3f}, {61968.0f, 62079.0f, 0.6f}, {62079.0f, 62190.0f, 0.90000004f},
    {62190.0f, 62301.0f, 1.2f}, {62301.0f, 62412.0f, 1.5f}, {62412.0f, 1e30f, 1.8000001f},
};

} // namespace

void ShapeCredits(fxGLwobble* wobble) {
    wobble->blend = 1;
    wobble->region = 5;
    wobble->regionLeft = 0;
    wobble->regionRight = 100;
    wobble->regionTop = 15;
    wobble->regionBottom = 85;
}

void PrepareScene5() {
    LoadCameraPath(objects.camera, kScene5Path, kScene5KeyCount);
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

    if (objects.camera->Advance(kScene5KeyCount, s.scene5Shot))
        fader->active = 1;
    if (s.scene5Shot >= 2)
        SetFadeGrey(0.0f);
    if (s.scene5Shot < 2)
        for (const PushWindow& w : kPush)
            if (t >= w.from && t <= w.to)
                glTranslatef(0.0f, 0.0f, w.depth);
    objects.camera->Apply();

    // The structure, then the sky around it: the depth test keeps the same nearest
    // surface in either order, and the sky's pixels behind the structure are never
    // textured. The structure's list ends with texture generation off, as the sky needs.
    glDisable(GL_FOG);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glDisable(GL_LIGHT0);
    glEnable(GL_LIGHT1);
    glEnable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_CULL_FACE);
    CallMeshList(demo.SPACE_3D);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    objects.skybox->textureSet = 1;
    objects.skybox->Draw(0.0f, 0.0f, 0.0f, 500.0f, 500.0f, 500.0f);

    if (s.scene5Shot >= 6) {
        fxGLwobble* credits = objects.wobble;
        ShapeCredits(credits);
        credits->SetColor(1.0f, 1.0f, 1.0f, 1.0f);
        credits->Draw();
        credits->End2D();
    }
    DrawFilterOverlay();
    fader->End2D();
    if (t <= kSpaceFadeOut)
        fader->FadeIn();
    if (t >= kSpaceFadeOut) {
        fader->duration = static_cast<float>(kSpaceFadeOutLength);
        fader->active = 1;
        fader->FadeOut();
    }
}
