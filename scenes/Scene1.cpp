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
#include "scene/CiCamera.h"
#include "scenes/DemoClock.h"
#include "scenes/DemoState.h"
#include "scenes/SceneState.h"
#include "scenes/Scenes.h"

namespace {

const CameraKey kScene1Path[10] = {
    {{-85.18f, 0.01f, -0.65f}, {-84.18f, 0.03f, -0.55f}, 4200},
    {{12.19f, 7.97f, 10.20f}, {13.18f, 7.67f, 10.36f}, 0},
    {{-39.81f, 0.83f, 48.91f}, {-39.38f, 0.69f, 48.00f}, 2000},
    {{-53.43f, 2.68f, 36.65f}, {-52.54f, 2.41f, 36.17f}, 0},
    {{9.52f, 0.69f, -3.30f}, {8.56f, 0.43f, -2.98f}, 2030},
    {{-7.85f, 1.75f, -3.16f}, {-7.93f, 1.40f, -2.16f}, 0},
    {{39.60f, 0.85f, 44.85f}, {38.67f, 0.83f, 44.47f}, 4100},
    {{-10.13f, 0.69f, -5.32f}, {-10.07f, 0.66f, -6.33f}, 0},
    {{-18.98f, 0.11f, 42.78f}, {-18.25f, 0.11f, 42.08f}, 4250},
    {{17.60f, 0.57f, 10.95f}, {16.59f, 0.42f, 10.94f}, 0},
};

void BindSlot(int slot) {
    glBindTexture(GL_TEXTURE_2D, objects.textureManager->textures[slot]);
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
        return 15;
    case 4:
    case 5:
        return 16;
    case 8:
    case 9:
        return 17;
    default:
        return -1;
    }
}

} // namespace

void PrepareScene1() {
    objects.shake->scale = 0.5f;
    LoadCameraPath(objects.camera, kScene1Path, 10);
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

    if (camera->Advance(sceneState.cameraPathLength[0], sceneState.scene1Shot))
        fader->active = 1;
    if (t >= 16450.0f && t <= 16550.0f)
        objects.shake->active = 1;
    objects.shake->Apply();
    camera->Apply();

    // Sky.
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    glDisable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    objects.skybox->Draw(0.0f, 0.0f, 0.0f, 300.0f, 300.0f, 300.0f);

    // Mountains.
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glDisable(GL_LIGHT1);
    glDisable(GL_LIGHT2);
    glDisable(GL_FOG);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    BindSlot(3);
    glCallList(demo.BERGE_3D);

    // Water.
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glColor4f(1.0f, 1.0f, 1.0f, 0.2f);
    glDisable(GL_FOG);
    BindSlot(2);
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
