// The frame check: each kind of fault after a frame is logged once by name; the stacks
// are held to the 2D levels each scene leaves open; a check that is off (the windowed
// shell of a release build) asks the driver nothing and leaves the errors pending.
#include <GL/gl.h>

#include <string>
#include <vector>

#include "runtime/FrameCheck.h"
#include "scenes/DemoTimeline.h"
#include "scenes/SceneCommon.h"
#include "tests/gl/fxGLeffectFixture.h"

namespace {

class FrameCheckTest : public EffectGLTest {
  protected:
    void TearDown() override {
        CloseLevels();
        while (glGetError() != GL_NO_ERROR) {
        }
        EffectGLTest::TearDown();
    }
    static void OpenLevels(int levels) {
        for (int i = 0; i < levels; ++i) {
            glMatrixMode(GL_PROJECTION);
            glPushMatrix();
            glMatrixMode(GL_MODELVIEW);
            glPushMatrix();
        }
    }
    static void CloseLevels() {
        for (GLenum mode : {GL_PROJECTION, GL_MODELVIEW}) {
            glMatrixMode(mode);
            GLint depth = 1;
            glGetIntegerv(mode == GL_PROJECTION ? GL_PROJECTION_STACK_DEPTH : GL_MODELVIEW_STACK_DEPTH,
                          &depth);
            for (; depth > 1; --depth)
                glPopMatrix();
        }
        glMatrixMode(GL_MODELVIEW);
    }
    // One frame at demoTime that closes what the frame before left, as every scene does
    // first, then runs `draw`.
    template <typename Draw> void Frame(float demoTime, Draw draw) {
        check.Begin();
        CloseLevels();
        draw();
        check.End(&log, demoTime);
    }
    FrameCheck check{true};
};

TEST_F(FrameCheckTest, LogsEachKindOfFaultOnceByName) {
    for (int i = 0; i < 2; ++i) // the same faults again: nothing new to say
        Frame(1500.0f, [] {
            glEnable(0x1234);
            glMatrixMode(GL_MODELVIEW);
            glPushMatrix();
        });
    const std::vector<std::string> expected = {
        "FCHK: GL_INVALID_ENUM (0x0500) after the frame at 1500 ms",
        "FCHK: projection stack depth 1 and modelview stack depth 2 after the frame at 1500 ms",
        "FCHK: stack depth 2 after the frame at 1500 ms, at most 1",
    };
    EXPECT_EQ(expected, LogLines());
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError()) << "every pending error read";
    EXPECT_EQ(check.framesChecked(), 2);
    EXPECT_EQ(check.faultyFrames(), 2);
    EXPECT_EQ(check.firstFault().glError, static_cast<unsigned>(GL_INVALID_ENUM));
    EXPECT_EQ(check.last().modelviewEnd, 2);
}

// A frame may end with the levels its scene leaves open by design (scene 2 the most),
// never with more; a frame at a boundary is held to the scene drawn last.
TEST_F(FrameCheckTest, HoldsEachFrameToTheLevelsItsSceneLeavesOpen) {
    const struct {
        float demoTime;
        int scene; // drawn last
        int extraLevels;
    } cases[] = {
        {1000.0f, 1, 0},      {1000.0f, 1, 1},      {kScene2Start, 2, 0}, {20000.0f, 2, 0},
        {20000.0f, 2, 1},     {kScene3Start, 3, 0}, {kScene3Start, 3, 1}, {kScene4Start, 4, 0},
        {kScene4Start, 4, 1}, {kTimelineEnd, 5, 0}, {kTimelineEnd, 5, 1},
    };
    for (const auto& c : cases) {
        const int levels = kMost2DLevelsLeftOpen[c.scene] + c.extraLevels;
        SCOPED_TRACE(testing::Message() << levels << " levels left at " << c.demoTime << " ms");
        Frame(c.demoTime, [&] { OpenLevels(levels); });
        EXPECT_EQ(check.last().faulty, c.extraLevels > 0);
        EXPECT_EQ(check.last().mostDepth, 1 + kMost2DLevelsLeftOpen[c.scene]);
    }
    EXPECT_EQ(kMost2DLevelsLeftOpen[2], 2) << "scene 2 ends at depth 3 while its fader runs";
}

// The next frame's start must find the stacks where the frame before left them.
TEST_F(FrameCheckTest, NoticesStacksMovedBetweenFrames) {
    Frame(20000.0f, [] { OpenLevels(2); });
    ASSERT_FALSE(check.last().faulty);
    CloseLevels(); // not the scene's doing: between two frames
    Frame(20016.0f, [] {});
    EXPECT_TRUE(check.last().faulty);
    EXPECT_EQ(
        std::vector<std::string>{"FCHK: stack depths 1 and 1 at the start of the frame at 20016 ms, 3 and 3 "
                                 "after the frame before"},
        LogLines());
}

TEST_F(FrameCheckTest, BalancedFramesWithoutErrorsLogNothing) {
    glGetError();
    for (float t = 0.0f; t < 30000.0f; t += 1000.0f)
        Frame(t, [] {
            glMatrixMode(GL_PROJECTION);
            glPushMatrix();
            glPopMatrix();
            glMatrixMode(GL_MODELVIEW);
        });
    EXPECT_TRUE(LogLines().empty());
    EXPECT_EQ(check.faultyFrames(), 0);
    EXPECT_EQ(check.framesChecked(), 30);
}

// The windowed shell's check of a release build asks the driver nothing.
TEST_F(FrameCheckTest, AnOffCheckLeavesTheErrorsPending) {
    FrameCheck off{false};
    off.Begin();
    glEnable(0x1234);
    off.End(&log, 0.0f);
    EXPECT_TRUE(LogLines().empty());
    EXPECT_EQ(static_cast<GLenum>(GL_INVALID_ENUM), glGetError());
    EXPECT_EQ(off.framesChecked(), 0);
}

TEST(GLErrorNameTest, NamesEveryErrorOfOpenGL11) {
    const struct {
        unsigned code;
        const char* name;
    } cases[] = {
        {GL_INVALID_ENUM, "GL_INVALID_ENUM"},
        {GL_INVALID_VALUE, "GL_INVALID_VALUE"},
        {GL_INVALID_OPERATION, "GL_INVALID_OPERATION"},
        {GL_STACK_OVERFLOW, "GL_STACK_OVERFLOW"},
        {GL_STACK_UNDERFLOW, "GL_STACK_UNDERFLOW"},
        {GL_OUT_OF_MEMORY, "GL_OUT_OF_MEMORY"},
        {0x9999, "an unknown OpenGL error"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.name, GLErrorName(c.code)) << c.code;
}

} // namespace
