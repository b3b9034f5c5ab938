// Scene 4, 33500 to 50100 ms: a flight through the lit cave in four shots, two surges
// that swing the view along its line of sight while it rolls, a hard jolt at 40286 ms,
// a pull-back in six jumps at the end, and dark design lines flickering in one band.
#include <GL/gl.h>

#include "effects/fxGLdesignlines.h"
#include "effects/fxGLeffect.h"
#include "effects/fxGLfader.h"
#include "effects/fxGLshake.h"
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

// One surge step: move along and roll about the line of sight by the sine table.
void Surge(int& index, float depthFactor) {
    const float v = demo.sineTable[index];
    glTranslatef(0.0f, 0.0f, v * depthFactor);
    glRotatef(v * 0.13333333333333333f, 0.0f, 0.0f, 1.0f);
    index = static_cast<int>(demo.frameDelta * 0.9090909 + index);
    if (index >= 1024)
        index = 0;
}

// The pull-back: jump k (from 0) moves the view 20 (k + 1) units back for one step; the
// windows share their bounds, so a frame on a bound takes both jumps.
constexpr float kPullBackDepthStep = -20.0f;

} // namespace

void ShapeCaveLines(fxGLdesignlines* lines) {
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
}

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

    if (objects.camera->Advance(kScene4KeyCount, s.scene4Shot))
        objects.fader->active = 1;
    if (t >= kCaveSurge1 && t <= kCaveSurge1End)
        Surge(s.surgeIndex1, 0.1f);
    if (t >= kCaveSurge2 && t <= kCaveSurge2End)
        Surge(s.surgeIndex2, 0.025f);
    if (t >= kScene4Start && t <= kCaveFlashEnd)
        objects.fader->active = 1;
    if (t >= kCaveJolt && t <= kCaveJoltEnd)
        objects.shake->active = 1;
    for (int k = 0; k < kCavePullBackJumps; ++k) {
        const int from = kCavePullBack + k * kCavePullBackStep;
        if (t >= from && t <= from + kCavePullBackStep)
            glTranslatef(0.0f, 0.0f, kPullBackDepthStep * static_cast<float>(k + 1));
    }
    objects.shake->Apply();
    objects.camera->Apply();
    CallMeshList(demo.CAVE_3D);

    fxGLdesignlines* lines = objects.designlines;
    ShapeCaveLines(lines);
    lines->Draw();
    DrawFilterOverlay();
    lines->End2D();
    objects.fader->FadeIn();
}
