// Review pictures of the effects: one PNG per effect (and the metaballs, lights and
// overlays), drawn offscreen at 640 x 480 with the demo's real pictures in the state
// a scene uses it. Run from the run folder (or give it as the first argument); the
// PNGs go to the folder of the second argument (default "review/effects").
#include <GL/gl.h>
#include <GL/glu.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Log.h"
#include "app/WindowGL.h"
#include "effects/fxGLdesignlines.h"
#include "effects/fxGLfader.h"
#include "effects/fxGLplanes.h"
#include "effects/fxGLscroll.h"
#include "effects/fxGLshake.h"
#include "effects/fxGLskybox.h"
#include "effects/fxGLtvsnow.h"
#include "effects/fxGLwobble.h"
#include "platform/DemoRandom.h"
#include "platform/OffscreenContext.h"
#include "scenes/ObjectWiring.h"
#include "resources/TextureManager.h"
#include "scene/CiCamera.h"
#include "scene/CiLight.h"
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

void Sky(fxGLskybox& sky, CiCamera& camera, int set, float size) {
    camera.Apply();
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glColor4f(1, 1, 1, 1);
    sky.textureSet = set;
    sky.Draw(0, 0, 0, size, size, size);
}

// A new object with what start-up hands every object.
template <typename T> T* Wired(const ObjectWiring& wiring) {
    T* object = new T;
    HandWiring(*object, wiring);
    return object;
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
    OffscreenContext context;
    if (!context.Create(kWidth, kHeight)) {
        std::fprintf(stderr, "no offscreen context: %s\n", context.error());
        return 1;
    }
    Reshape(kWidth, kHeight);
    glDepthFunc(GL_LEQUAL);
    glShadeModel(GL_SMOOTH);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);

    Log log;
    log.enabled = false;
    WindowGL window;
    window.width = kWidth;
    window.height = kHeight;
    TextureManager texManager;
    const ObjectWiring wiring{&log, &texManager, kWidth, kHeight};
    HandWiring(texManager, wiring);
    texManager.window = &window;
    for (int i = 0; i < kCatalogueRows; ++i) {
        const CatalogueRow& row = kTextureCatalogue[i];
        texManager.LoadJPG(row.path, row.slot, row.mode, row.clamp);
    }
    FixDemoRandomSeed(2024);

    fxGLtvsnow* snow = Wired<fxGLtvsnow>(wiring);
    snow->Create();
    objects.tvsnow = snow;
    objects.texManager = &texManager;
    SetOverlaySnow(snow);
    fxGLskybox* sky = Wired<fxGLskybox>(wiring);
    fxGLwobble* wobble = Wired<fxGLwobble>(wiring);
    wobble->Create();
    fxGLplanes* planes = Wired<fxGLplanes>(wiring);
    ShapeLattice(planes);
    fxGLdesignlines* lines = Wired<fxGLdesignlines>(wiring);
    fxGLfader* fader = Wired<fxGLfader>(wiring);
    fxGLscroll* scroll1 = Wired<fxGLscroll>(wiring);
    scroll1->Create();
    fxGLscroll* scroll2 = Wired<fxGLscroll>(wiring);
    scroll2->Create();
    fxGLshake shake;
    HandWiring(shake, wiring);
    shake.BuildTable();
    CiCamera camera;
    HandWiring(camera, wiring);
    CiLight light;
    HandWiring(light, wiring);
    CreateLights(&light);
    CiMetaballs balls;
    balls.Create();

    // Scene 1: the sky from the first key of its path, under the darkening filter.
    for (int a = 0; a < 3; ++a) {
        camera.eye[a] = static_cast<float>(kScene1Path[0].eye[a]);
        camera.center[a] = static_cast<float>(kScene1Path[0].center[a]);
        camera.up[a] = a == 1 ? 1.0f : 0.0f;
    }
    BeginFrame();
    Sky(*sky, camera, 0, 300);
    DrawFilterOverlay();
    SaveFrame("skybox_scene1_filter");

    // The jolt of scene 1 at its first hump, then the fade in from black.
    BeginFrame();
    shake.scale = 0.5f;
    shake.active = 1;
    shake.frameDelta = 128.0f;
    shake.Apply();
    Sky(*sky, camera, 0, 300);
    DrawFilterOverlay();
    SaveFrame("shake_scene1_peak");
    fader->active = 1;
    fader->frameDelta = 400.0f; // alpha 0.4
    fader->FadeIn();
    SaveFrame("fader_fadein_black");

    // Scene 5: the nebula box, then the credits wobbling in the fourth shot.
    camera.Reset();
    BeginFrame();
    glRotatef(35, 0, 1, 0);
    Sky(*sky, camera, 1, 500);
    SaveFrame("skybox_scene5_nebula");
    ShapeCredits(wobble);
    wobble->frameDelta = 16.0f;
    for (int i = 0; i < 40; ++i)
        wobble->Update();
    wobble->SetColor(1, 1, 1, 1);
    wobble->Draw();
    wobble->End2D();
    DrawFilterOverlay();
    SaveFrame("wobble_scene5_credits");
    fxGLfader white;
    HandWiring(white, wiring);
    white.fadeColor[0] = white.fadeColor[1] = white.fadeColor[2] = 1.0f;
    white.active = 1;
    white.frameDelta = 350.0f; // alpha 0.5
    white.FadeIn();
    SaveFrame("fader_white_flash");

    // Scene 2: the metaballs as a wire mesh, then solid and lit under the design lines
    // and the picture frame.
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

    // Scene 3: the green lattice, the two greetings scrollers and a burst of snow.
    BeginFrame();
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glColor4f(0, 1, 0, 0.2f);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texManager.textures[kFontSlot]);
    const float angle = 160.0f;
    glTranslatef(0, 0, -1.75f);
    glRotatef(-angle, 1, 1, 0);
    glRotatef(-0.5f * angle, 0, 1, 0);
    glRotatef(0.33f * angle, 0, 0, 1);
    planes->Draw();
    SaveFrame("planes_scene3_lattice");
    scroll1->SetColor(0.25f, 0.25f, 0.25f, 1);
    scroll1->blend = 1;
    scroll1->texture = kGreetingsSlot;
    scroll1->region = 5;
    scroll1->direction = 1;
    scroll1->repeat = 1;
    scroll1->period = 10000;
    scroll1->regionLeft = 60, scroll1->regionRight = 95, scroll1->regionTop = 0, scroll1->regionBottom = 100;
    scroll1->frameDelta = 1500.0f;
    scroll1->Draw();
    scroll2->SetColor(0.5f, 0.5f, 0.5f, 1);
    scroll2->blend = 1;
    scroll2->texture = kGreetingsSlot;
    scroll2->region = 5;
    scroll2->repeat = 1;
    scroll2->period = 5000;
    scroll2->regionLeft = 70, scroll2->regionRight = 92, scroll2->regionTop = 0, scroll2->regionBottom = 100;
    scroll2->frameDelta = 1500.0f;
    scroll2->Draw();
    scroll2->End2D();
    SaveFrame("scroll_scene3_greetings");
    glEnable(GL_BLEND);
    glColor4f(1, 1, 1, 0.6f);
    snow->Draw();
    DrawFilterOverlay();
    SaveFrame("tvsnow_scene3_burst");

    // Scene 4: the dark clustered design lines over a grey picture.
    BeginFrame(0.55f, 0.5f, 0.45f);
    lines->count = 16;
    lines->mode = 1;
    lines->horizontal = false;
    lines->vertical = true;
    lines->maxAlpha = 1000;
    lines->interval = 0.1f;
    lines->color[0] = lines->color[1] = lines->color[2] = 0.05f;
    lines->clusterDivisor = 24;
    lines->frameDelta = 120.0f;
    lines->Draw();
    DrawFilterOverlay();
    SaveFrame("designlines_scene4_cluster");

    // Scene 5's last seconds: the fade out to black half way.
    BeginFrame();
    Sky(*sky, camera, 1, 500);
    fader->active = 1;
    fader->duration = 3000.0f;
    fader->frameDelta = 1500.0f;
    fader->FadeOut();
    SaveFrame("fader_fadeout_scene5");

    delete snow;
    delete sky;
    delete wobble;
    delete planes;
    delete lines;
    delete fader;
    delete scroll1;
    delete scroll2;
    SetOverlaySnow(nullptr);
    objects.tvsnow = nullptr;
    objects.texManager = nullptr;
    return 0;
}
