// Scene 1, 0 to 16800 ms: a flight over mountains and water under a sky box, five
// shots with a fade from black at every cut, title pictures over shots 1, 3 and 5,
// and a jolt near the end.
#include <GL/gl.h>

#include "effects/fxGLeffect.h"
#include "effects/fxGLfader.h"
#include "effects/fxGLshake.h"
#include "effects/fxGLskybox.h"
#include "effects/fxGLtvsnow.h"
#include "resources/TextureManager.h"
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

void BindSlot(int slot) {
    glBindTexture(GL_TEXTURE_2D, objects.texManager->textures[slot]);
}

// Ten translucent layers sliding against each other, each at its own scale.
void DrawWaterLayers() {
    float y = -3.0f;
    for (int n = 1; n <= 10; ++n) {
        const float repeat = n == 1 ? 10.0f : 3.5f * static_cast<float>(12 - n);
        const float s = demo.waterScroll;
        glBegin(GL_QUADS);
        glTexCoord2f(-s, -s);
        glVertex3f(-151.0f, y, -151.0f);
        glTexCoord2f(repeat - s, -s);
        glVertex3f(151.0f, y, -151.0f);
        glTexCoord2f(repeat - s, repeat - s);
        glVertex3f(151.0f, y, 151.0f);
        glTexCoord2f(-s, repeat - s);
        glVertex3f(-151.0f, y, 151.0f);
        glEnd();
        demo.waterScroll = -demo.waterScroll;
        y += 0.1f;
    }
}

int TitleSlot(int shot) {
    switch (shot) {
    case 0:
    case 1:
        return kTitle1Slot;
    case 4:
    case 5:
        return kTitle2Slot;
    case 8:
    case 9:
        return kTitle3Slot;
    default:
        return -1;
    }
}

} // namespace

void PrepareScene1() {
    objects.shake->scale = 0.5f;
    LoadCameraPath(objects.camera, kScene1Path, kScene1KeyCount);
    objects.camera->StartShot(0);
    SetFadeGrey(0.0f);
    objects.fader->active = 1;
}

void DrawScene1() {
    CiCamera* camera = objects.camera;
    fxGLfader* fader = objects.fader;
    const float t = demoClock.demoTime;

    if (!(camera->frameDelta > 0.0f))
        camera->frameDelta = 1.0f; // a frame of 0 ms still moves the camera by 1 ms
    BeginBlackFrame();

    if (camera->Advance(kScene1KeyCount, sceneState.scene1Shot))
        fader->active = 1;
    if (t >= kMountainJolt && t <= kMountainJoltEnd)
        objects.shake->active = 1;
    objects.shake->Apply();
    camera->Apply();

    // Mountains, then the sky around them: the depth test keeps the same nearest surface
    // in either order, and the sky's pixels behind the mountains are never textured.
    glDisable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glDisable(GL_LIGHT1);
    glDisable(GL_LIGHT2);
    glDisable(GL_FOG);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    BindSlot(kMountainsSlot);
    CallMeshList(demo.BERGE_3D);

    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    objects.skybox->Draw(0.0f, 0.0f, 0.0f, 300.0f, 300.0f, 300.0f);

    // Water.
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glColor4f(1.0f, 1.0f, 1.0f, 0.2f);
    glDisable(GL_FOG);
    BindSlot(kWaterSlot);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    DrawWaterLayers();

    // Title picture over the first, third and fifth shots, added to the picture.
    const int title = TitleSlot(sceneState.scene1Shot);
    if (title >= 0) {
        BindSlot(title);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        objects.tvsnow->DrawScreenQuad();
    }
    DrawFilterOverlay();
    objects.tvsnow->End2D();
    fader->FadeIn();
}
