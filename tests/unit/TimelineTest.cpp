// The frame update's shared values and the timeline at and around its boundaries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Log.h"
#include "runtime/Demo.h"
#include "runtime/Clock.h"
#include "runtime/Timeline.h"
#include "scenes/DemoState.h"
#include "tests/support/LinesInOrder.h"
#include "tests/support/TestSupport.h"

namespace {

// Two halves of a frame are tested apart. For the timeline, the scene routines are swapped for
// recorders that add a label to this list; a test sets the demo time, calls Draw and compares the
// labels in order. For the shared values, a stepped clock is moved by hand and Update is called.
// The last tests fill in the frame count and time, shut down and read the average from the log.
// The records are global, so they are reset before use.
std::vector<std::string> calls;

// A digit stands for drawing that scene, P with a digit for preparing it, T for terminating. The
// recorders touch nothing but the list, so any flag that changes during Draw was changed by the
// timeline itself.
TimelineRoutines Recorders() {
    TimelineRoutines r;
    r.drawScene1 = [] { calls.push_back("1"); };
    r.prepareScene2 = [] { calls.push_back("P2"); };
    r.drawScene2 = [] { calls.push_back("2"); };
    r.prepareScene3 = [] { calls.push_back("P3"); };
    r.drawScene3 = [] { calls.push_back("3"); };
    r.drawScene4 = [] { calls.push_back("4"); };
    r.prepareScene5 = [] { calls.push_back("P5"); };
    r.drawScene5 = [] { calls.push_back("5"); };
    r.terminate = [](WindowGL*) { calls.push_back("T"); };
    return r;
}

class Timeline : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetDemoRecords();
        timelineRoutines = Recorders();
        calls.clear();
    }
    // The routines are global and outlive the fixture, so the real ones are put back for the tests
    // that follow.
    void TearDown() override { timelineRoutines = kDemoTimelineRoutines; }
    // Sets the time directly, without Update, and returns one frame's labels, such as "1 P2 2".
    // The prepared flags in demo carry over from call to call.
    std::string DrawAt(float t) {
        calls.clear();
        demoClock.demoTime = t;
        Draw();
        std::string joined;
        for (const std::string& call : calls)
            joined += (joined.empty() ? "" : " ") + call;
        return joined;
    }
};

TEST_F(Timeline, CallsTheScenesOfEachWindowWithBothBoundsInclusive) {
    // At 16800 both scene 1 and scene 2 draw, as one's end is the other's start. Scene 2's
    // preparation has no flag: it runs in every frame from 16800 to 17000. Termination is called
    // from 87500 on, while scene 5 still draws up to 88000.
    struct Case {
        float t;
        const char* expected;
    };
    // Prepare flags are set before the later windows so only the drawing shows.
    const Case cases[] = {
        {0.0f, "1"},        {16799.99f, "1"},  {16800.0f, "1 P2 2"}, {16800.01f, "P2 2"},
        {17000.0f, "P2 2"}, {17000.01f, "2"},  {24999.99f, "2"},     {25000.0f, "2 3"},
        {33500.0f, "3 4"},  {33500.01f, "4"},  {50100.0f, "4 5"},    {50100.01f, "5"},
        {87499.99f, "5"},   {87500.0f, "5 T"}, {88000.0f, "5 T"},    {88000.01f, "T"},
    };
    demo.scene3Prepared = 1;
    demo.scene5Prepared = 1;
    for (const Case& c : cases)
        EXPECT_EQ(DrawAt(c.t), c.expected) << "at " << c.t << " ms";
}

TEST_F(Timeline, NegativeTimeDrawsNothing) {
    EXPECT_EQ(DrawAt(-0.5f), "");
}

TEST_F(Timeline, PreparesScenesThreeAndFiveOnce) {
    EXPECT_EQ(DrawAt(25000.0f), "2 P3 3");
    // The recorder does not set the flag, so this shows that Draw does.
    EXPECT_EQ(demo.scene3Prepared, 1);
    EXPECT_EQ(DrawAt(25016.0f), "3");
    EXPECT_EQ(DrawAt(50100.0f), "4 P5 5");
    EXPECT_EQ(demo.scene5Prepared, 1);
    EXPECT_EQ(DrawAt(50116.0f), "5");
}

// At 50100 scenes 4 and 5 overlap, so one frame catches up on scene 3's preparation, draws scene
// 4, then prepares and draws scene 5. At 60000 scene 4 is over, nothing asks for scene 3's
// preparation any more, and its flag stays 0.
TEST_F(Timeline, AStallThatSkipsSceneThreeStillPreparesTheScenesAfterIt) {
    struct Case {
        float resumeAt;
        const char* firstFrame;
        const char* nextFrame; // 16 ms later
        int scene3Prepared;
    };
    // Each run draws one frame of scene 2, then resumes at resumeAt after a pause.
    const Case cases[] = {
        {33500.0f, "P3 3 4", "4", 1}, // scene 3's last instant prepares it in its own window
        {33500.01f, "P3 4", "4", 1},  // scene 4's first frame does it instead
        {40000.0f, "P3 4", "4", 1},   {50100.0f, "P3 4 P5 5", "5", 1},
        {60000.0f, "P5 5", "5", 0}, // scene 5 sets up its own camera and fades
    };
    for (const Case& c : cases) {
        // Clears the prepared flags, or the first case would leave scene 3 prepared for the
        // others.
        demo = DemoShared{};
        EXPECT_EQ(DrawAt(20000.0f), "2");
        EXPECT_EQ(DrawAt(c.resumeAt), c.firstFrame) << "resumed at " << c.resumeAt << " ms";
        EXPECT_EQ(DrawAt(c.resumeAt + 16.0f), c.nextFrame) << "resumed at " << c.resumeAt << " ms";
        EXPECT_EQ(demo.scene3Prepared, c.scene3Prepared) << "resumed at " << c.resumeAt << " ms";
    }
}

TEST_F(Timeline, CountsEveryFrame) {
    DrawAt(100.0f);
    // This is past the last scene, where only termination is called, yet the frame still counts.
    DrawAt(90000.0f);
    EXPECT_EQ(demoClock.frameCount, 2);
}

class FrameUpdate : public ::testing::Test {
  protected:
    // The stepped clock is a member and so exists before SetUp; StartClock then takes its start
    // from it, and times count from zero.
    void SetUp() override {
        ResetDemoRecords();
        StartClock();
    }
    SteppedClock clock;
};

// The lost fraction is not carried over: after 33.8 ms the values have advanced by 16 + 16 = 32,
// so the angle is 32 * 0.025 = 0.8. The demo time itself keeps its fraction.
TEST_F(FrameUpdate, FrameDeltaDropsTheFractionAndAdvancesSharedValues) {
    clock.AdvanceMilliseconds(16.9);
    Update();
    EXPECT_FLOAT_EQ(demoClock.demoTime, 16.9f);
    EXPECT_EQ(demo.frameDelta, 16);
    EXPECT_EQ(demoClock.lastTime, demoClock.demoTime);
    EXPECT_FLOAT_EQ(demo.spinAngle, 16 * 0.025f);
    EXPECT_FLOAT_EQ(demo.waterScroll, 16 * 1.66666669e-05f);
    clock.AdvanceMilliseconds(16.9); // 33.8: the delta is 16.9 again, cut to 16
    Update();
    EXPECT_EQ(demo.frameDelta, 16);
    EXPECT_FLOAT_EQ(demo.spinAngle, 32 * 0.025f);
}

TEST_F(FrameUpdate, PulseClampsFromItsZeroStartAndSwingsBetweenItsBounds) {
    clock.AdvanceMilliseconds(10.0);
    Update();
    EXPECT_FLOAT_EQ(demo.pulseAlpha, 0.25f);
    EXPECT_TRUE(demo.pulseRising);
    clock.AdvanceMilliseconds(100.0);
    Update();
    EXPECT_FLOAT_EQ(demo.pulseAlpha, 0.25f + 100 * 0.0004f);
    clock.AdvanceMilliseconds(1000.0);
    Update();
    EXPECT_FLOAT_EQ(demo.pulseAlpha, 0.5f);
    EXPECT_FALSE(demo.pulseRising);
    clock.AdvanceMilliseconds(300.0);
    Update();
    EXPECT_FLOAT_EQ(demo.pulseAlpha, 0.5f - 300 * 0.0004f);
    EXPECT_FALSE(demo.pulseRising);
}

TEST_F(FrameUpdate, ZeroDeltaChangesNothing) {
    Update();
    EXPECT_EQ(demo.frameDelta, 0);
    EXPECT_EQ(demo.spinAngle, 0.0f);
    EXPECT_EQ(demo.waterScroll, 0.0f);
}

struct FpsCase {
    int frames;
    float demoTime;
    const char* expected;
};

class AverageFps : public ::testing::TestWithParam<FpsCase> {};

TEST_P(AverageFps, IsLoggedAtShutDown) {
    ScratchDirectory dir;
    Log log;
    ResetDemoRecords();
    // The log is set after the reset, which starts the records afresh.
    demo.log = &log;
    demoClock.frameCount = GetParam().frames;
    demoClock.demoTime = GetParam().demoTime;
    DeInitialize();
    EXPECT_TRUE(LinesInOrder(ReadLogLines(), {"MWND: DeInitialize", GetParam().expected}));
}

// The average is frames * 1000 / milliseconds: 5250 frames in 87500 ms give 60, one frame in 16 ms
// gives 62.5. Without frames the text replaces the number, whether or not time has passed.
INSTANTIATE_TEST_SUITE_P(FramesAndTimes, AverageFps,
                         ::testing::Values(FpsCase{5250, 87500.0f, "MWND: Average FPS: 60.0000"},
                                           FpsCase{1, 16.0f, "MWND: Average FPS: 62.5000"},
                                           FpsCase{0, 1000.0f, "MWND: Average FPS: Not Available"},
                                           FpsCase{0, 0.0f, "MWND: Average FPS: Not Available"}));

} // namespace
