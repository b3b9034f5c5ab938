// The frame path allocates nothing: after a first frame, many frames of Update and of
// every effect, scene object and overlay as the scenes use them make no heap
// allocation (AllocationCounter counts them).
#include <gtest/gtest.h>

#include <GL/gl.h>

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
#include "platform/InputDevice.h"
#include "scenes/ObjectWiring.h"
#include "resources/TextureManager.h"
#include "runtime/Demo.h"
#include "runtime/Clock.h"
#include "scene/Ci3dObjects.h"
#include "scene/CiCamera.h"
#include "scene/CiMetaballs.h"
#include "scene/DxInput.h"
#include "scenes/CameraPaths.h"
#include "scenes/DemoState.h"
#include "scenes/Scenes.h"
#include "tests/alloc/AllocationCounter.h"
#include "tests/support/TestSupport.h"

namespace {

class FramePathAllocation : public GLTest {
  protected:
    void SetUp() override {
        GLTest::SetUp();
        log.Start();
        window.width = kWidth;
        window.height = kHeight;
        texManager.log = &log;
        texManager.window = &window;
        // The slots the frame below binds: the pictures, both sky sets (the dusk sky without
        // its top and bottom faces, as the catalogue leaves it).
        std::vector<int> slots = {kFontSlot,      kWaterSlot,   kEnvironmentSlot, kFrameSlot, kFrameMaskSlot,
                                  kGreetingsSlot, kCreditsSlot, kCreditsMaskSlot, kFilterSlot};
        for (int face = kSkyBehind; face <= kSkyBelow; ++face)
            slots.push_back(kNebulaSkySlot + face);
        for (int face = kSkyBehind; face <= kSkyRight; ++face)
            slots.push_back(kDuskSkySlot + face);
        for (int slot : slots) {
            const unsigned char texel[3] = {static_cast<unsigned char>(slot * 5), 90, 160};
            glGenTextures(1, &texManager.textures[slot]);
            glBindTexture(GL_TEXTURE_2D, texManager.textures[slot]);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 1, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, texel);
        }
        demo.log = &log;
        demo.window = &window;
        demo.screenWidth = kWidth;
        demo.screenHeight = kHeight;
        objects.texManager = &texManager;
        objects.input = Wired(new DxInput);
        objects.input->Create();
        objects.camera = Wired(new CiCamera);
        objects.camera->Create();
        for (int k = 0; k < 10; ++k) {
            objects.camera->eyeKey[k][0] = static_cast<float>(k);
            objects.camera->upKey[k][1] = 1.0f;
            objects.camera->centerKey[k][2] = -1.0f;
            objects.camera->shotLength[k] = k % 2 ? 0 : 50;
        }
        objects.camera->StartShot(0);
        objects.skybox = Wired(new fxGLskybox);
        objects.skybox->Create();
        objects.wobble = Wired(new fxGLwobble);
        objects.wobble->Create();
        objects.planes = Wired(new fxGLplanes);
        ShapeLattice(objects.planes);
        objects.planes->Create();
        objects.objects3d = Wired(new Ci3dObjects);
        objects.objects3d->Create();
        objects.tvsnow = Wired(new fxGLtvsnow);
        objects.tvsnow->Create();
        SetOverlaySnow(objects.tvsnow);
        objects.designlines = Wired(new fxGLdesignlines);
        objects.designlines->Create();
        objects.fader = Wired(new fxGLfader);
        objects.fader->Create();
        objects.scroll1 = Wired(new fxGLscroll);
        objects.scroll1->Create();
        objects.scroll2 = Wired(new fxGLscroll);
        objects.scroll2->Create();
        objects.shake = new fxGLshake;
        objects.shake->BuildTable();
        StartClock();
    }
    void TearDown() override {
        objects.texManager = nullptr; // the test's own
        SetOverlaySnow(nullptr);
        delete objects.input;
        delete objects.camera;
        delete objects.skybox;
        delete objects.wobble;
        delete objects.planes;
        delete objects.objects3d;
        delete objects.tvsnow;
        delete objects.designlines;
        delete objects.fader;
        delete objects.scroll1;
        delete objects.scroll2;
        delete objects.shake;
        objects = DemoObjects{};
        demo.log = nullptr;
        demo.window = nullptr;
        GLTest::TearDown();
    }
    // What start-up hands every object, with the test's log, textures and size.
    template <typename T> T* Wired(T* object) {
        HandWiring(*object, ObjectWiring{&log, &texManager, kWidth, kHeight});
        return object;
    }
    void CloseLevels() {
        while (ProjectionDepth() > 1 || ModelviewDepth() > 1)
            objects.fader->End2D();
    }
    // One frame that uses every object the way the scenes do.
    void Frame(int n) {
        clock.AdvanceMilliseconds(16.6);
        Update();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glLoadIdentity();
        CloseLevels();
        int shot = 0;
        if (objects.camera->Advance(kScene1KeyCount, shot))
            objects.fader->active = 1;
        objects.shake->active = n % 40 == 0;
        objects.shake->Apply();
        objects.camera->Apply();
        glEnable(GL_TEXTURE_2D);
        objects.skybox->textureSet = n % 2;
        objects.skybox->Draw(0, 0, 0, 300, 300, 300);
        CiMetaballs* balls = objects.objects3d->metaballs;
        balls->Move(demo.spinAngle * 0.1f, demo.spinAngle / 11.0f, demo.spinAngle / 12.0f);
        if (n % 2)
            balls->Draw();
        else
            balls->DrawEdges();
        glBindTexture(GL_TEXTURE_2D, texManager.textures[kFontSlot]);
        objects.planes->Draw();
        objects.scroll1->SetColor(0.25f, 0.25f, 0.25f, 1.0f);
        objects.scroll1->blend = 1;
        objects.scroll1->Draw();
        objects.scroll2->Draw();
        objects.fader->End2D();
        glColor4f(1, 1, 1, 0.5f);
        objects.tvsnow->Draw();
        objects.designlines->mode = n % 2;
        objects.designlines->Draw();
        DrawFrameOverlay();
        objects.wobble->blend = 1;
        objects.wobble->region = 5;
        objects.wobble->Draw();
        objects.wobble->End2D();
        DrawFilterOverlay();
        objects.fader->FadeIn();
        objects.fader->FadeOut();
        glFinish();
    }
    SteppedClock clock;
    Log log;
    WindowGL window;
    TextureManager texManager;
};

TEST_F(FramePathAllocation, FramesAfterTheFirstAllocateNothing) {
    for (int n = 0; n < 3; ++n)
        Frame(n);
    StartCountingAllocations();
    for (int n = 3; n < 60; ++n)
        Frame(n);
    EXPECT_EQ(StopCountingAllocations(), 0);
    EXPECT_EQ(GLErrors(), "");
    // The count does see an allocation of the demo's kind.
    StartCountingAllocations();
    delete new CiCamera;
    EXPECT_EQ(StopCountingAllocations(), 1);
}

} // namespace
