// The shake: its table, the timing of a jolt in the modelview matrix, the end, and
// what a trigger during a jolt does.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <GL/gl.h>

#include "effects/fxGLshake.h"
#include "tests/support/TestSupport.h"

namespace {

class fxGLshakeTest : public GLTest {
  protected:
    void SetUp() override {
        GLTest::SetUp();
        shake.BuildTable();
    }
    // One frame's displacement: the y translation Apply leaves on an identity matrix.
    float Frame(float delta) {
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        shake.frameDelta = delta;
        shake.Apply();
        GLfloat m[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, m);
        return m[13];
    }
    fxGLshake shake;
};

TEST_F(fxGLshakeTest, TableHoldsTwoHumps) {
    EXPECT_EQ(shake.table[0], 0.0f);
    EXPECT_NEAR(shake.table[256], 6.0f, 1e-4);
    EXPECT_NEAR(shake.table[768], 2.0f, 1e-4);
    for (float v : shake.table)
        EXPECT_GE(v, 0.0f);
}

TEST_F(fxGLshakeTest, AJoltLastsHalfASecondAndPeaksAtItsHumps) {
    shake.scale = 0.5f;
    EXPECT_EQ(Frame(16.0f), 0.0f); // idle: no translation
    shake.active = 1;
    float lowest = 0.0f;
    int frames = 0, lowestFrame = 0;
    while (shake.active) {
        const float y = Frame(16.0f);
        ++frames;
        EXPECT_LE(y, 0.0f); // always downwards
        if (y < lowest)
            lowest = y, lowestFrame = frames;
    }
    EXPECT_NEAR(lowest, -3.0f, 1e-3); // 6 x 0.5
    EXPECT_EQ(lowestFrame, 8);        // index 256 after 128 ms
    EXPECT_EQ(frames, 32);            // 512 ms; the last frame has no displacement
    EXPECT_EQ(shake.index, 0);
}

TEST_F(fxGLshakeTest, ALongFrameEndsTheJoltWithoutDisplacement) {
    shake.scale = 10.0f;
    shake.active = 1;
    EXPECT_EQ(Frame(512.0f), 0.0f);
    EXPECT_EQ(shake.active, 0);
    EXPECT_EQ(shake.index, 0);
    shake.active = 1;
    EXPECT_NEAR(Frame(64.0f), -10.0f * shake.table[128], 1e-4); // starts again from 0
}

TEST_F(fxGLshakeTest, TriggerDuringAJoltDoesNotRestartIt) {
    shake.active = 1;
    Frame(100.0f);
    shake.active = 1;
    Frame(10.0f);
    EXPECT_EQ(shake.index, 220);
}

} // namespace
