// The frame path allocates nothing: after a first frame, many frames of the headless
// shell (Update and the scene of the time) with every effect, scene object and overlay
// of the real start-up also used as the scenes use them make no heap allocation
// (AllocationCounter counts them), and the frame check finds nothing.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdlib>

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
#include "scenes/Scenes.h"
#include "tests/alloc/AllocationCounter.h"
#include "tests/support/TestSupport.h"

namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;
constexpr double kStepMs = 16.6;

class FramePathAllocation : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1); // the test's choice of audio output
        LinkGeneratedData();
        ASSERT_TRUE(run.Open(kWidth, kHeight, 1)) << run.error();
        ASSERT_EQ(run.Start(), 1) << "start-up failed";
    }
    void CloseLevels() {
        GLint projection = 0, modelview = 0;
        for (;;) {
            glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &projection);
            glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &modelview);
            if (projection <= 1 && modelview <= 1)
                return;
            objects.fader->End2D();
        }
    }
    // The headless shell's frame at the step's time, then every object once more the way
    // the scenes use them, in both of their modes over two frames.
    void Frame(int n) {
        ASSERT_TRUE(run.Frame(n * kStepMs));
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
        glBindTexture(GL_TEXTURE_2D, objects.texManager->textures[kFontSlot]);
        objects.planes->Draw();
        DrawGreetings(1.0f);
        glColor4f(1, 1, 1, 0.5f);
        objects.tvsnow->Draw();
        if (n % 2)
            ShapeCaveLines(objects.designlines);
        objects.designlines->mode = n % 2;
        objects.designlines->Draw();
        DrawFrameOverlay();
        ShapeCredits(objects.wobble);
        objects.wobble->Draw();
        objects.wobble->End2D();
        DrawFilterOverlay();
        objects.fader->FadeIn();
        objects.fader->FadeOut();
        CloseLevels();
        run.Swap();
    }
    ScratchDirectory folder;
    OffscreenDemo run; // starts from the values of program start, whatever other tests left
};

TEST_F(FramePathAllocation, FramesAfterTheFirstAllocateNothing) {
    for (int n = 0; n < 3; ++n)
        Frame(n);
    StartCountingAllocations();
    for (int n = 3; n < 60; ++n)
        Frame(n);
    EXPECT_EQ(StopCountingAllocations(), 0);
    GLenum error = glGetError();
    EXPECT_EQ(error, static_cast<GLenum>(GL_NO_ERROR)) << GLErrorName(error);
    EXPECT_EQ(run.frameCheck().faultyFrames(), 0);
    // The count does see an allocation of the demo's kind.
    StartCountingAllocations();
    delete new CiCamera;
    EXPECT_EQ(StopCountingAllocations(), 1);
}

} // namespace
