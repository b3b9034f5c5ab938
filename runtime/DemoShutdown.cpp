// DeInitialize: the average frame rate, the music closed, and every object deleted in
// the fixed order, each only if its slot is set. It copes with any subset of objects,
// so it also cleans up after a failed start-up.
#include <GL/gl.h>

#include "app/Log.h"
#include "app/WindowGL.h"
#include "effects/fxGLdesignlines.h"
#include "effects/fxGLeffect.h"
#include "effects/fxGLfader.h"
#include "effects/fxGLfractal.h"
#include "effects/fxGLheightmorph.h"
#include "effects/fxGLparticlesystem.h"
#include "effects/fxGLplanes.h"
#include "effects/fxGLplasma.h"
#include "effects/fxGLscroll.h"
#include "effects/fxGLshake.h"
#include "effects/fxGLskybox.h"
#include "effects/fxGLtvsnow.h"
#include "effects/fxGLwheel.h"
#include "effects/fxGLwobble.h"
#include "resources/Font3d.h"
#include "resources/MeshLists.h"
#include "resources/TextureFont.h"
#include "resources/TextureManager.h"
#include "runtime/Demo.h"
#include "runtime/Clock.h"
#include "runtime/Music.h"
#include "scene/Ci3dObjects.h"
#include "scene/CiAviPlayer.h"
#include "scene/CiCamera.h"
#include "scene/CiCelShader.h"
#include "scene/CiFog.h"
#include "scene/CiLight.h"
#include "scene/CiStencilSplitter.h"
#include "scene/DxInput.h"
#include "scenes/DemoState.h"

namespace {

// To destroy an object is to run its class's destructor (its deletion line, where it
// has one) and free it; the classes below first take the step of their own.
template <typename T> void FreeSlot(T*& slot) {
    delete slot;
    slot = nullptr;
}

template <typename T> void DestroyObject(T*& slot) {
    FreeSlot(slot);
}

void DestroyObject(TextureManager*& texManager) {
    if (texManager)
        texManager->DeleteTextures();
    FreeSlot(texManager);
}

void DestroyObject(CiAviPlayer*& player) {
    if (player && player->isOpen)
        player->Close();
    FreeSlot(player);
}

// The fonts release what they made in their Delete.
template <typename Font> void DeleteFont(Font*& font) {
    if (font)
        font->Delete();
    FreeSlot(font);
}

void DestroyObject(TextureFont*& font) {
    DeleteFont(font);
}

void DestroyObject(Font3d*& font) {
    DeleteFont(font);
}

// After a failed start-up the window and its context are already gone: forget the
// list without an OpenGL call.
void DeleteList(GLuint& list) {
    if (list && demo.window && demo.window->hRC)
        glDeleteLists(list, 1);
    list = 0;
}

void LogAverageFps(Log* log) {
    demoClock.averageFps = static_cast<float>(demoClock.frameCount / (demoClock.demoTime * 0.001));
    // Zero frames or no clock give 0 or no number at all: both are "Not Available".
    if (demoClock.averageFps > 0.0f)
        log->Message("MWND: Average FPS: %.4f", demoClock.averageFps);
    else
        log->Message("MWND: Average FPS: Not Available");
}

} // namespace

void DeInitialize() {
    Log* log = demo.log;
    log->Message("MWND: DeInitialize");
    LogAverageFps(log);
    CloseMusic();

    SetMeshTextureManager(nullptr);
    SetOverlaySnow(nullptr);
    // Every object in the table's order, each only if its slot is set.
#define DEMO_OBJECT_DESTROY(Class, slot, stage, turn) DestroyObject(objects.slot);
    DEMO_OBJECTS(DEMO_OBJECT_DESTROY)
#undef DEMO_OBJECT_DESTROY

    DeleteMeshPieces(demo.window && demo.window->hRC);
    DeleteList(demo.BERGE_3D);
    DeleteList(demo.CAVE_3D);
    DeleteList(demo.SPACE_3D);
}
