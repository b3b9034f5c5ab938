// The frame check: each kind of fault after a frame is logged once by name in checked
// builds; a release build asks the driver nothing and leaves the errors pending.
#include <GL/gl.h>

#include <string>
#include <vector>

#include "runtime/FrameCheck.h"
#include "tests/gl/fxGLeffectFixture.h"

namespace {

class FrameCheckTest : public EffectGLTest {
  protected:
    // One frame that leaves an invalid enum behind and one matrix pushed.
    void FaultyFrame() {
        check.Begin();
        glEnable(0x1234);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        check.End(&log, 1500.0f);
    }
    FrameCheck check;
};

TEST_F(FrameCheckTest, LogsEachKindOfFaultOnceByName) {
    FaultyFrame();
    FaultyFrame(); // the same faults again: nothing new to say
    const std::vector<std::string> lines = LogLines();
    if (!FrameCheck::kEnabled) {
        EXPECT_TRUE(lines.empty());
        EXPECT_EQ(static_cast<GLenum>(GL_INVALID_ENUM), glGetError())
            << "a release build must not read the errors";
    } else {
        const std::vector<std::string> expected = {
            "FCHK: GL_INVALID_ENUM (0x0500) after the frame at 1500 ms",
            "FCHK: modelview stack depth 2 after the frame at 1500 ms, 1 at its start",
        };
        EXPECT_EQ(expected, lines);
        EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError());
    }
    glPopMatrix();
    glPopMatrix();
    glGetError();
}

TEST_F(FrameCheckTest, BalancedFrameWithoutErrorsLogsNothing) {
    glGetError();
    check.Begin();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glPopMatrix();
    check.End(&log, 0.0f);
    EXPECT_TRUE(LogLines().empty());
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
