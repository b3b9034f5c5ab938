// Scene 2, 16800 to 25000 ms: five metaballs inside a picture frame under design
// lines; white wire blobs on grey until a flash at 21400 ms turns them into lit,
// environment-mapped solids on black; from 24426 ms they tremble.
#include <GL/gl.h>

#include "effects/fxGLdesignlines.h"
#include "effects/fxGLeffect.h"
#include "effects/fxGLfader.h"
#include "platform/DemoRandom.h"
#include "resources/TextureManager.h"
#include "scene/Ci3dObjects.h"
#include "scene/CiMetaballs.h"
#include "scenes/DemoClock.h"
#include "scenes/DemoState.h"
#include "scenes/DemoTimeline.h"
#include "scenes/SceneCommon.h"
#include "scenes/Scenes.h"

namespace {

// A small random angle in degrees: 0 to 5.98 in steps of 0.02.
float TrembleAngle() {
    const int a = (DemoRandom() * 300) / 32768;
    return 20.0f * (static_cast<float>(a) * 0.001f);
}

} // namespace

void PrepareScene2() {
    SetFadeGrey(1.0f);
    objects.fader->active = 1;
}

void DrawScene2() {
    const float t = demoClock.demoTime;
    const bool solid = t >= kMetaballsSolid;

    glLoadIdentity();
    CloseOpen2DLevels();
    if (solid)
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    else
        glClearColor(0.25f, 0.25f, 0.25f, 1.0f);
    if (t >= kMetaballsSolid && t <= kMetaballsFlashEnd)
        objects.fader->active = 1; // the second flash, still white
    glDisable(GL_STENCIL_TEST);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glLineWidth(0.1f);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    if (solid) {
        glDisable(GL_LIGHT0);
        glEnable(GL_LIGHT1);
        glEnable(GL_LIGHTING);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, objects.texManager->textures[kEnvironmentSlot]);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glEnable(GL_CULL_FACE);
    }

    glTranslatef(-0.5f, -0.5f, -2.0f);
    if (t >= kMetaballsTremble) {
        const float x = TrembleAngle();
        const float y = TrembleAngle();
        const float z = TrembleAngle();
        glRotatef(x, 1.0f, 0.0f, 0.0f);
        glRotatef(y, 0.0f, 1.0f, 0.0f);
        glRotatef(z, 0.0f, 0.0f, 1.0f);
    }
    CiMetaballs* metaballs = objects.objects3d->metaballs;
    metaballs->Move(demo.spinAngle * 0.1f, demo.spinAngle * (1.0f / 11.0f), demo.spinAngle * (1.0f / 12.0f));
    objects.texManager->TexGenOn(2);
    if (solid)
        metaballs->Draw();
    else
        metaballs->DrawEdges(); // the wire form: each shared edge once
    objects.texManager->TexGenOff();
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);

    fxGLdesignlines* lines = objects.designlines;
    lines->interval = 0.05f;
    lines->color[0] = 1.0f;
    lines->color[1] = 1.0f;
    lines->color[2] = 1.0f;
    lines->Draw();
    DrawFrameOverlay();
    objects.fader->FadeIn();
    objects.fader->End2D();
}
