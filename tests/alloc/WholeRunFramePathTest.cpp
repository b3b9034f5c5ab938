// The whole demo, start-up to the end the timeline calls, on a small offscreen context
// at a fixed frame step: after the first frame the frame path makes no heap allocation
// in any scene, no frame leaves an OpenGL error, and every frame starts with the two
// matrix stacks at the same small depth (the 2D levels of the previous frame's
// overlays, which the scene closes first), however long the run.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/shell/OffscreenDemo.h"
#include "scenes/DemoState.h"
#include "scenes/DemoTimeline.h"
#include "scenes/SceneState.h"
#include "tests/alloc/AllocationCounter.h"
#include "tests/support/TestSupport.h"

namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;
constexpr double kStepMs = 33.0;
constexpr double kLongerThanTheDemo = 90000.0;

TEST(WholeRun, NoAllocationNoOpenGLErrorAndBalancedStacksFromFirstFrameToLast) {
    setenv("SDL_AUDIODRIVER", "dummy", 1); // the test's choice of audio output
    ScratchDirectory folder;
    LinkGeneratedData();
    // The values of program start, whatever other tests of this program left.
    demo = DemoShared{};
    sceneState = SceneState{};

    OffscreenDemo run;
    ASSERT_TRUE(run.Open(kWidth, kHeight, 1)) << run.error();
    ASSERT_EQ(run.Start(), 1) << "start-up failed";
    while (glGetError() != GL_NO_ERROR) {
    }

    long frames = 0, allocations = 0;
    double t = 0.0;
    bool running = true;
    for (; running && t < kLongerThanTheDemo; t += kStepMs, ++frames) {
        GLint projection = 0, modelview = 0;
        glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &projection);
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &modelview);
        EXPECT_EQ(projection, modelview) << "at the start of the frame at " << t << " ms";
        EXPECT_LE(projection, 3) << "at the start of the frame at " << t << " ms";
        if (frames == 1)
            StartCountingAllocations();
        running = run.Frame(t);
        if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
            ADD_FAILURE() << GLErrorName(error) << " in the frame at " << t << " ms";
            while (glGetError() != GL_NO_ERROR) {
            }
        }
        run.Swap();
    }
    allocations = StopCountingAllocations();
    EXPECT_FALSE(running) << "the demo did not end by itself";
    EXPECT_GE(t - kStepMs, kTimelineEnd) << "the demo ended early";
    EXPECT_LT(t - kStepMs, kTimelineEnd + kStepMs);
    EXPECT_EQ(allocations, 0) << "heap allocations in " << frames - 1 << " frames after the first";
    run.Stop();
    // The count does see an allocation made through the standard library.
    StartCountingAllocations();
    std::vector<int> grown;
    grown.resize(1000);
    EXPECT_EQ(StopCountingAllocations(), 1);
}

} // namespace
