// The camera's view in the modelview matrix: Reset applies the identity view, Apply
// multiplies rather than replaces, and the log lines.
#include <gtest/gtest.h>

#include <vector>

#include "scene/CiCamera.h"
#include "tests/gl/fxGLeffectFixture.h"

namespace {

using CiCameraGLTest = EffectGLTest;

TEST_F(CiCameraGLTest, ResetAndApplyLeaveTheMatrixUnchanged) {
    glMatrixMode(GL_MODELVIEW);
    glTranslatef(1.5f, -2.0f, 3.0f);
    glRotatef(30.0f, 0.3f, 1.0f, 0.2f);
    GLfloat before[16], after[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, before);
    CiCamera camera;
    camera.Reset();
    camera.Apply();
    glGetFloatv(GL_MODELVIEW_MATRIX, after);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(after[i], before[i], 1e-6) << i;
}

TEST_F(CiCameraGLTest, ApplyComposesWithWhatCameBefore) {
    CiCamera camera;
    camera.eye[0] = 10.0f;
    camera.center[0] = 10.0f;
    camera.center[2] = -1.0f;
    camera.up[1] = 1.0f;
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0.0f, -3.0f, 0.0f); // a jolt in eye space
    camera.Apply();
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    EXPECT_NEAR(m[12], -10.0f, 1e-5);
    EXPECT_NEAR(m[13], -3.0f, 1e-5);
}

TEST_F(CiCameraGLTest, CreateAndDeleteLogOnce) {
    {
        CiCamera camera;
        camera.log = &log;
        camera.Create();
        camera.Delete();
    }
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"CAM:  Creating CiCamera", "CAM:  Deleting CiCamera"}));
}

} // namespace
