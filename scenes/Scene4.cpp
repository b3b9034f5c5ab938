// Scene 4, 33500 to 50100 ms: a flight through the lit cave in four shots, two surges
// that swing the view along its line of sight while it rolls, a hard jolt at 40286 ms,
// a pull-back in six jumps at the end, and dark design lines flickering in one band.
#include <GL/gl.h>

#include "effects/fxGLdesignlines.h"
#include "effects/fxGLeffect.h"
#include "effects/fxGLfader.h"
#include "effects/fxGLshake.h"
#include "scene/CiCamera.h"
#include "scenes/DemoClock.h"
#include "scenes/DemoState.h"
#include "scenes/SceneState.h"
#include "scenes/Scenes.h"

namespace {

// One surge step: move along and roll about the line of sight by the sine table.
void Surge(int& index, float depthFactor) {
    const float v = demo.sineTable[index];
    glTranslatef(0.0f, 0.0f, v * depthFactor);
    glRotatef(v * 0.13333333333333333f, 0.0f, 0.0f, 1.0f);
    index = static_cast<int>(demo.frameDelta * 0.9090909 + index);
    if (index >= 1024)
        index = 0;
}

struct PullBackWindow {
    float from, to, depth;
};
const PullBackWindow kPullBack[] = {
    {49500.0f, 49611.0f, -20.0f}, {49611.0f, 49722.0f, -40.0f},  {49722.0f, 49833.0f, -60.0f},
    {49833.0f, 49944.0f, -80.0f}, {49944.0f, 50055.0f, -100.0f}, {50055.0f, 50166.0f, -120.0f},
};

} // namespace

void DrawScene4() {
    const float t = demoClock.demoTime;
    SceneState& s = sceneState;

    BeginBlackFrame();

    glEnable(GL_TEXTURE_2D);
    glEnable(GL_LIGHT0);
    glDisable(GL_LIGHT1);
    glDisable(GL_LIGHT2);
    glDisable(GL_LIGHT3);
    glEnable(GL_LIGHTING);
    glDisable(GL_FOG);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);

    if (objects.camera->Advance(s.cameraPathLength[1], s.scene4Shot))
        objects.fader->active = 1;
    if (t >= 37000.0f && t <= 37600.0f)
        Surge(s.surgeIndex1, 0.1f);
    if (t >= 45400.0f && t <= 46000.0f)
        Surge(s.surgeIndex2, 0.025f);
    if (t >= 33500.0f && t <= 33700.0f)
        objects.fader->active = 1;
    if (t >= 40286.0f && t <= 40386.0f)
        objects.shake->active = 1;
    for (const PullBackWindow& w : kPullBack)
        if (t >= w.from && t <= w.to)
            glTranslatef(0.0f, 0.0f, w.depth);
    objects.shake->Apply();
    objects.camera->Apply();
    glCallList(demo.CAVE_3D);

    fxGLdesignlines* lines = objects.designlines;
    lines->count = 16;
    lines->mode = 1;
    lines->horizontal = false;
    lines->vertical = true;
    lines->maxAlpha = 1000;
    lines->interval = 0.1f;
    lines->color[0] = 0.05f;
    lines->color[1] = 0.05f;
    lines->color[2] = 0.05f;
    lines->clusterDivisor = 24;
    lines->Draw();
    DrawFilterOverlay();
    lines->End2D();
    objects.fader->FadeIn();
}
