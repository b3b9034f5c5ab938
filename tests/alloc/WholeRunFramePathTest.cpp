// The whole demo, start-up to the end the timeline calls, on a small offscreen context
// at a fixed frame step: after the first frame the frame path makes no heap allocation
// in any scene (the headless shell's frame check included), and the frame check finds
// every frame free of OpenGL errors with its stacks to the 2D levels' rule, however
// long the run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/shell/OffscreenDemo.h"
#include "scenes/DemoTimeline.h"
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
    OffscreenDemo run; // starts from the values of program start, whatever other tests left
    ASSERT_TRUE(run.Open(kWidth, kHeight, 1)) << run.error();
    ASSERT_EQ(run.Start(), 1) << "start-up failed";

    long frames = 0, allocations = 0;
    double t = 0.0;
    bool running = true;
    for (; running && t < kLongerThanTheDemo; t += kStepMs, ++frames) {
        if (frames == 1)
            StartCountingAllocations();
        running = run.Frame(t);
        run.Swap();
    }
    allocations = StopCountingAllocations();
    EXPECT_FALSE(running) << "the demo did not end by itself";
    EXPECT_GE(t - kStepMs, kTimelineEnd) << "the demo ended early";
    EXPECT_LT(t - kStepMs, kTimelineEnd + kStepMs);
    EXPECT_EQ(allocations, 0) << "heap allocations in " << frames - 1 << " frames after the first";
    const FrameCheck& check = run.frameCheck();
    EXPECT_EQ(check.framesChecked(), frames);
    EXPECT_EQ(check.faultyFrames(), 0)
        << "first at " << check.firstFault().demoTime << " ms: " << GLErrorName(check.firstFault().glError)
        << ", stacks " << check.firstFault().projectionEnd << "/" << check.firstFault().modelviewEnd
        << ", at most " << check.firstFault().mostDepth;
    run.Stop();
    for (const std::string& line : ReadLogLines())
        EXPECT_NE(line.rfind("FCHK:", 0), 0u) << line;
    // The count does see an allocation made through the standard library.
    StartCountingAllocations();
    std::vector<int> grown;
    grown.resize(1000);
    EXPECT_EQ(StopCountingAllocations(), 1);
}

} // namespace
