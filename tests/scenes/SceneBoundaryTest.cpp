// The timeline of a real run at its seams: at the exact boundaries both neighbouring
// scenes draw in one frame, the earlier first, and the next frame still has its
// perspective projection; the one-time preparations run once; every frame leaves the
// stacks in reach of the next frame's closing step and raises no OpenGL error, even
// with stale 2D levels left open before it; and the demo ends by itself at 87500 ms.
#include <gtest/gtest.h>

#include <string>

#include "scenes/DemoTimeline.h"
#include "tests/scenes/SceneRun.h"

namespace {

class SceneTimeline : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(run.started) << run.failure; }
    const SceneRun& run = SceneRun::Get();
};

struct Boundary {
    double time;
    const char* calls;
};

TEST_F(SceneTimeline, AtTheBoundariesBothScenesDrawInOneFrame) {
    const Boundary kBoundaries[] = {
        {kScene2Start, "D1 P2 D2 "},
        {kScene3Start, "D2 P3 D3 "},
        {kScene4Start, "D3 D4 "},
        {kScene5Start, "D4 P5 D5 "},
    };
    for (const Boundary& boundary : kBoundaries) {
        const FrameRecord* frame = run.FrameAt(boundary.time);
        ASSERT_NE(frame, nullptr) << boundary.time;
        EXPECT_EQ(frame->calls, boundary.calls) << "at " << boundary.time << " ms";
        const FrameRecord* next = run.FrameAt(boundary.time + 32);
        ASSERT_NE(next, nullptr) << boundary.time + 32;
        EXPECT_TRUE(next->baseProjectionKept) << "after " << boundary.time << " ms";
    }
}

TEST_F(SceneTimeline, TheFrameAfterABoundaryDrawsTheNextSceneInPerspective) {
    // Scene 2's blobs fill the middle of the screen (scenes 3 and 4 open in black).
    const Picture& scene2 = run.At(kScene2Start + 32);
    EXPECT_GT(scene2.Share({0.3, 0.25, 0.7, 0.75},
                           [](int r, int g, int b) { return r > 150 && g > 150 && b > 150; }),
              0.05);
    const Picture& scene5 = run.At(kScene5Start + 32);
    EXPECT_GT(scene5.Average().luma(), 60) << "scene 5 opens with a white flash over the nebula";
}

TEST_F(SceneTimeline, PreparationsRunOnceAndScene2IsPreparedInItsFirst200ms) {
    EXPECT_EQ(run.CallCount("P3"), 1);
    EXPECT_EQ(run.CallCount("P5"), 1);
    int scene2Preparations = 0, framesInWindow = 0;
    for (const FrameRecord& frame : run.frames) {
        if (frame.time >= kScene2Start && frame.time <= kScene2PrepareEnd) {
            ++framesInWindow;
            scene2Preparations += frame.calls.find("P2 ") != std::string::npos;
        } else {
            EXPECT_EQ(frame.calls.find("P2 "), std::string::npos) << frame.time;
        }
    }
    EXPECT_GT(framesInWindow, 1);
    EXPECT_EQ(scene2Preparations, framesInWindow);
}

// The frame check saw every frame: no OpenGL error, the stacks at the same depth with at
// most the 2D levels its scene leaves open, though the run leaves stale levels for the
// scenes to close.
TEST_F(SceneTimeline, EveryFrameIsFreeOfOpenGLErrorsAndKeepsItsProjection) {
    ASSERT_GT(run.frames.size(), 300u);
    EXPECT_EQ(run.framesChecked, static_cast<long>(run.frames.size()));
    for (const FrameRecord& frame : run.frames) {
        const FrameFindings& check = frame.check;
        SCOPED_TRACE(testing::Message() << "the frame at " << frame.time << " ms (" << frame.calls << ")");
        EXPECT_EQ(check.glError, 0u) << GLErrorName(check.glError);
        EXPECT_FALSE(check.faulty) << "stacks " << check.projectionStart << "/" << check.modelviewStart
                                   << " at the start, " << check.projectionEnd << "/" << check.modelviewEnd
                                   << " at the end, at most " << check.mostDepth;
        EXPECT_TRUE(frame.baseProjectionKept);
    }
    for (const std::string& line : run.log)
        EXPECT_NE(line.rfind("FCHK:", 0), 0u) << line;
}

TEST_F(SceneTimeline, TheDemoEndsByItselfAt87500) {
    EXPECT_TRUE(run.endedByItself);
    EXPECT_EQ(run.endTime, 87500);
    ASSERT_FALSE(run.frames.empty());
    EXPECT_EQ(run.frames.back().calls, "D5 END ");
    ASSERT_GE(run.frames.size(), 2u);
    EXPECT_EQ(run.frames[run.frames.size() - 2].calls, "D5 ") << "no frame before the last ends the demo";
}

} // namespace
