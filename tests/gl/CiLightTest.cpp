// The lights: presets with intensity, the position rule, the log text, and an index
// beyond the eight lights.
#include <gtest/gtest.h>

#include <vector>

#include "scene/CiLight.h"
#include "tests/gl/fxGLeffectFixture.h"
#include "tests/support/LinesInOrder.h"

namespace {

using CiLightTest = EffectGLTest;

TEST_F(CiLightTest, PresetsTimesIntensityReachTheLight) {
    struct Case {
        unsigned preset;
        float intensity;
        float ambient[3], diffuse[3];
    };
    // Expected values are the preset's colour times the intensity: preset 7 has ambient 0.5 and
    // diffuse 1, so intensity 0.5 gives 0.25 and 0.5. Preset 9 at 2.0 goes above 1, which shows
    // that the products are not clamped.
    const Case cases[] = {
        {1, 1.0f, {0.5f, 0, 0}, {1, 0, 0}},
        {2, 1.0f, {0, 0.5f, 0}, {0, 0.1f, 0}},
        {7, 0.5f, {0.25f, 0.25f, 0.25f}, {0.5f, 0.5f, 0.5f}},
        {8, 1.0f, {0.5f, 0.166f, 0}, {1, 0.333f, 0}},
        {9, 2.0f, {0.4f, 0.8f, 1.2f}, {1.2f, 1.6f, 2.0f}},
        {10, 1.0f, {0.5f, 0.45f, 0.25f}, {1, 0.9f, 0.5f}},
    };
    for (const Case& c : cases) {
        CiLight light;
        light.intensity = c.intensity;
        light.Create(3, c.preset);
        GLfloat ambient[4], diffuse[4];
        glGetLightfv(GL_LIGHT3, GL_AMBIENT, ambient);
        glGetLightfv(GL_LIGHT3, GL_DIFFUSE, diffuse);
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(ambient[i], c.ambient[i]) << "preset " << c.preset;
            EXPECT_FLOAT_EQ(diffuse[i], c.diffuse[i]) << "preset " << c.preset;
        }
        EXPECT_TRUE(glIsEnabled(GL_LIGHT3));
    }
    // Preset 0 takes its colours from the custom fields, here checked in the object and not read
    // back from OpenGL.
    CiLight custom;
    custom.customAmbient[2] = 0.3f;
    custom.customDiffuse[0] = 0.7f;
    custom.Create(4, 0);
    EXPECT_EQ(custom.ambient[2], 0.3f);
    EXPECT_EQ(custom.diffuse[0], 0.7f);
    custom.Create(4, 11); // above 10: the colours stay
    EXPECT_EQ(custom.diffuse[0], 0.7f);
}

TEST_F(CiLightTest, LogTextAndPositions) {
    CiLight light;
    light.log = &log;
    light.positioned = 1;
    light.position[1] = 50.0f;
    light.Create(0, 7);
    // The object keeps its y of 50, yet the second light logs (0, 0, 1): without the positioned
    // flag, the stored position is not used.
    light.positioned = 0;
    light.Create(1, 7);
    EXPECT_EQ(LogLines(),
              (std::vector<std::string>{
                  "LITE: Created Light -> [0]", "      XYZ position (0.00, 50.00, 0.00)",
                  "      RGB ambient  (0.50, 0.50, 0.50)", "      RGB diffuse  (1.00, 1.00, 1.00)",
                  "LITE: Created Light -> [1]", "      XYZ position (0.00, 0.00, 1.00)",
                  "      RGB ambient  (0.50, 0.50, 0.50)", "      RGB diffuse  (1.00, 1.00, 1.00)"}));
    // OpenGL returns the position as transformed by the modelview matrix when it was set, so y =
    // 50 also relies on a matrix that leaves it alone. A w of 1 makes this a point light, where 0
    // would make it directional.
    GLfloat position[4];
    glGetLightfv(GL_LIGHT0, GL_POSITION, position);
    EXPECT_EQ(position[1], 50.0f);
    EXPECT_EQ(position[3], 1.0f);
}

// Index 8 is one past GL_LIGHT7. The log lines still appear with preset 1's red, but no OpenGL
// error may be raised and the eight lights must all stay off.
TEST_F(CiLightTest, IndexEightLogsAndTouchesNothing) {
    CiLight light;
    light.log = &log;
    light.Create(8, 1);
    EXPECT_TRUE(
        LinesInOrder(LogLines(), {"LITE: Created Light -> [8]", "      RGB diffuse  (1.00, 0.00, 0.00)"}));
    EXPECT_EQ(GLErrors(), "");
    for (GLenum l = GL_LIGHT0; l <= GL_LIGHT7; ++l)
        EXPECT_FALSE(glIsEnabled(l));
}

} // namespace
