// Review pictures of the effects: one PNG per effect (and the metaballs, lights and
// overlays), drawn offscreen at 640 x 480 in the state a scene uses it. The objects are
// the demo's own, made by its real start-up in the headless shell (which writes
// VemtraLog.txt in the run folder), and set as the scenes set them. Run from the run
// folder (or give it as the first argument); the PNGs go to the folder of the second
// argument (default "review/effects").
#include <GL/gl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/shell/OffscreenDemo.h"
#include "effects/fxGLdesignlines.h"
#include "effects/fxGLfader.h"
#include "effects/fxGLplanes.h"
#include "effects/fxGLscroll.h"
#include "effects/fxGLshake.h"
#include "effects/fxGLskybox.h"
#include "effects/fxGLtvsnow.h"
#include "effects/fxGLwobble.h"
#include "resources/TextureManager.h"
#include "scene/Ci3dObjects.h"
#include "scene/CiCamera.h"
#include "scene/CiMetaballs.h"
#include "scenes/CameraPaths.h"
#include "scenes/DemoState.h"
#include "scenes/SceneCommon.h"
#include "scenes/Scenes.h"
#include "tools/common/FrameReadback.h"
#include "tools/common/PngFile.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
std::string outputDir;

// The finished frame as <outputDir>/<name>.png.
bool SaveFrame(const std::string& name) {
    const std::string path = outputDir + "/" + name + ".png";
    if (!WritePng(path, kWidth, kHeight, ReadFrameTopDown(kWidth, kHeight)))
        return false;
    std::printf("%s\n", path.c_str());
    return true;
}

void BeginFrame(float r = 0, float g = 0, float b = 0) {
    glClearColor(r, g, b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    while (true) {
        GLint p = 0, m = 0;
        glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &p);
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &m);
        if (p <= 1 && m <= 1)
            break;
        objects.tvsnow->End2D();
    }
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void Sky(int set, float size) {
    objects.camera->Apply();
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glColor4f(1, 1, 1, 1);
    objects.skybox->textureSet = set;
    objects.skybox->Draw(0, 0, 0, size, size, size);
}

// The fader as it rests between fades, `frameDelta` into a new one of `grey`.
void FadeIn(float grey, float frameDelta) {
    const fxGLfader resting;
    fxGLfader* fader = objects.fader;
    fader->alphaIn = resting.alphaIn;
    SetFadeGrey(grey);
    fader->active = 1;
    fader->frameDelta = frameDelta;
    fader->FadeIn();
    SetFadeGrey(0.0f);
}

// Scene 1: the sky from the first key of its path under the darkening filter, its jolt
// at the first hump, then the fade in from black.
void Scene1Pictures() {
    CiCamera& camera = *objects.camera;
    for (int a = 0; a < 3; ++a) {
        camera.eye[a] = static_cast<float>(kScene1Path[0].eye[a]);
        camera.center[a] = static_cast<float>(kScene1Path[0].center[a]);
        camera.up[a] = a == 1 ? 1.0f : 0.0f;
    }
    BeginFrame();
    Sky(0, 300);
    DrawFilterOverlay();
    SaveFrame("skybox_scene1_filter");

    BeginFrame();
    fxGLshake& shake = *objects.shake;
    shake.scale = 0.5f;
    shake.active = 1;
    shake.frameDelta = 128.0f;
    shake.Apply();
    Sky(0, 300);
    DrawFilterOverlay();
    SaveFrame("shake_scene1_peak");
    FadeIn(0.0f, 400.0f); // alpha 0.4
    SaveFrame("fader_fadein_black");
}

// Scene 5: the nebula box, then the credits wobbling in the fourth shot and the white
// flash over them.
void Scene5Pictures() {
    objects.camera->Reset();
    BeginFrame();
    glRotatef(35, 0, 1, 0);
    Sky(1, 500);
    SaveFrame("skybox_scene5_nebula");
    fxGLwobble* wobble = objects.wobble;
    ShapeCredits(wobble);
    wobble->frameDelta = 16.0f;
    for (int i = 0; i < 40; ++i)
        wobble->Update();
    wobble->SetColor(1, 1, 1, 1);
    wobble->Draw();
    wobble->End2D();
    DrawFilterOverlay();
    SaveFrame("wobble_scene5_credits");
    FadeIn(1.0f, 350.0f); // alpha 0.5
    SaveFrame("fader_white_flash");
}

// Scene 2: the metaballs as a wire mesh, then solid and lit under the design lines and
// the picture frame.
void Scene2Pictures() {
    TextureManager& texManager = *objects.texManager;
    CiMetaballs& balls = *objects.objects3d->metaballs;
    fxGLdesignlines* lines = objects.designlines;
    for (int solid = 0; solid < 2; ++solid) {
        BeginFrame(solid ? 0.0f : 0.25f, solid ? 0.0f : 0.25f, solid ? 0.0f : 0.25f);
        glEnable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glDisable(GL_LIGHTING);
        glDisable(GL_TEXTURE_2D);
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        glColor4f(1, 1, 1, 1);
        if (solid) {
            glDisable(GL_LIGHT0);
            glEnable(GL_LIGHT1);
            glEnable(GL_LIGHTING);
            glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, texManager.textures[kEnvironmentSlot]);
            glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
            glEnable(GL_CULL_FACE);
        }
        glTranslatef(-0.5f, -0.5f, -2.0f);
        const float spin = solid ? 180.0f : 40.0f;
        balls.Move(spin * 0.1f, spin * (1.0f / 11.0f), spin * (1.0f / 12.0f));
        texManager.TexGenOn(2);
        glBegin(GL_TRIANGLES);
        balls.Polygonise();
        glEnd();
        texManager.TexGenOff();
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        lines->interval = 0.05f;
        lines->color[0] = lines->color[1] = lines->color[2] = 1.0f;
        lines->frameDelta = 60.0f;
        lines->Draw();
        DrawFrameOverlay();
        SaveFrame(solid ? "metaballs_scene2_solid_lines_frame" : "metaballs_scene2_wire_lines_frame");
    }
}

// Scene 3: the green lattice, the two greetings scrollers and a burst of snow.
void Scene3Pictures() {
    BeginFrame();
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glColor4f(0, 1, 0, 0.2f);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, objects.texManager->textures[kFontSlot]);
    const float angle = 160.0f;
    glTranslatef(0, 0, -1.75f);
    glRotatef(-angle, 1, 1, 0);
    glRotatef(-0.5f * angle, 0, 1, 0);
    glRotatef(0.33f * angle, 0, 0, 1);
    objects.planes->Draw();
    SaveFrame("planes_scene3_lattice");
    objects.scroll1->frameDelta = 1500.0f;
    objects.scroll2->frameDelta = 1500.0f;
    DrawGreetings(1.0f);
    SaveFrame("scroll_scene3_greetings");
    glEnable(GL_BLEND);
    glColor4f(1, 1, 1, 0.6f);
    objects.tvsnow->Draw();
    DrawFilterOverlay();
    SaveFrame("tvsnow_scene3_burst");
}

// Scene 4: the dark clustered design lines over a grey picture; scene 5's last seconds:
// the fade out to black half way.
void Scene4And5EndPictures() {
    BeginFrame(0.55f, 0.5f, 0.45f);
    fxGLdesignlines* lines = objects.designlines;
    ShapeCaveLines(lines);
    lines->frameDelta = 120.0f;
    lines->Draw();
    DrawFilterOverlay();
    SaveFrame("designlines_scene4_cluster");

    BeginFrame();
    Sky(1, 500);
    fxGLfader* fader = objects.fader;
    fader->active = 1;
    fader->duration = 3000.0f;
    fader->frameDelta = 1500.0f;
    fader->FadeOut();
    SaveFrame("fader_fadeout_scene5");
}

} // namespace

int main(int argc, char** argv) {
    const std::string runDir = argc > 1 ? argv[1] : VEMTRA_RUN_DIR;
    outputDir = std::filesystem::absolute(argc > 2 ? argv[2] : "review/effects").string();
    std::filesystem::create_directories(outputDir);
    if (chdir(runDir.c_str()) != 0) {
        std::fprintf(stderr, "no run folder %s\n", runDir.c_str());
        return 1;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1); // the music plays to no device
    OffscreenDemo run;
    if (!run.Open(kWidth, kHeight, 2024)) {
        std::fprintf(stderr, "no offscreen context: %s\n", run.error());
        return 1;
    }
    if (!run.Start()) {
        std::fprintf(stderr, "start-up failed (see VemtraLog.txt)\n");
        return 1;
    }
    Scene1Pictures();
    Scene5Pictures();
    Scene2Pictures();
    Scene3Pictures();
    Scene4And5EndPictures();
    run.Stop();
    return 0;
}
