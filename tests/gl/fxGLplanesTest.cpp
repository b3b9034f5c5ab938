// The planes, read back through OpenGL's feedback mode: the slice positions of the
// lattice, the floor and ceiling with their texture offset, and the empty modes.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "effects/fxGLplanes.h"
#include "tests/gl/fxGLeffectFixture.h"

namespace {

struct Vertex {
    float x, y, z, s, t;
};

class fxGLplanesTest : public EffectGLTest {
  protected:
    // The vertices Draw sends, in object units: an orthographic box of +-10 maps the
    // window coordinates back.
    std::vector<Vertex> Feedback() {
        std::vector<GLfloat> buffer(1 << 16);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-10, 10, -10, 10, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
        glRenderMode(GL_FEEDBACK);
        planes.Draw();
        const GLint used = glRenderMode(GL_RENDER);
        std::vector<Vertex> out;
        // GL_3D_COLOR_TEXTURE: x, y, z, four colour and four texture values per vertex.
        for (GLint i = 0; i < used;) {
            const GLint token = static_cast<GLint>(buffer[i++]);
            if (token != GL_POLYGON_TOKEN)
                break;
            const GLint n = static_cast<GLint>(buffer[i++]);
            for (GLint v = 0; v < n; ++v, i += 11) {
                const GLfloat* f = &buffer[i];
                out.push_back(
                    {f[0] / 32.0f - 10.0f, f[1] / 24.0f - 10.0f, -(f[2] * 20.0f - 10.0f), f[7], f[8]});
            }
        }
        polygons = 0;
        for (GLint i = 0; i < used; i += 2 + static_cast<GLint>(buffer[i + 1]) * 11)
            ++polygons;
        return out;
    }
    static std::set<int> Distinct(const std::vector<Vertex>& v, float Vertex::*axis) {
        std::set<int> values;
        for (const Vertex& p : v)
            values.insert(static_cast<int>(std::lround(p.*axis * 100.0f)));
        return values;
    }
    fxGLplanes planes;
    int polygons = 0;
};

TEST_F(fxGLplanesTest, LatticeSlicesLieTwoFifthsApart) {
    planes.mode = 0;
    planes.slices = 5;
    planes.halfX = planes.halfY = planes.halfZ = 1.0f;
    planes.repeat = 1;
    const std::vector<Vertex> v = Feedback();
    EXPECT_TRUE(polygons == 18 || polygons == 36) << polygons; // quads, or each as two triangles
    const std::set<int> expected = {-100, -60, -20, 20, 60, 100};
    EXPECT_EQ(Distinct(v, &Vertex::x), expected);
    EXPECT_EQ(Distinct(v, &Vertex::y), expected);
    EXPECT_EQ(Distinct(v, &Vertex::z), expected);
}

TEST_F(fxGLplanesTest, SpacingStaysTwoOverSlicesWhateverTheExtents) {
    planes.mode = 0;
    planes.slices = 5;
    planes.halfX = planes.halfY = planes.halfZ = 8.0f;
    planes.repeat = 1;
    const std::vector<Vertex> v = Feedback();
    const std::set<int> expected = {-800, -760, -720, -680, -640, -600, 800};
    EXPECT_EQ(Distinct(v, &Vertex::x), expected);
}

TEST_F(fxGLplanesTest, FloorAndCeilingCarryTheOffsetAlongDepth) {
    planes.mode = 1; // defaults: 8, 0.75, 8, repeat 8
    planes.offset = 0.5f;
    const std::vector<Vertex> v = Feedback();
    EXPECT_TRUE(polygons == 2 || polygons == 4) << polygons;
    ASSERT_GE(v.size(), 8u);
    for (const Vertex& p : v) {
        EXPECT_NEAR(std::fabs(p.y), 0.75f, 1e-3);
        EXPECT_NEAR(p.t, p.z > 0 ? 0.5f : 8.5f, 1e-5);
    }
    // The ceiling's s is mirrored against the floor's.
    for (const Vertex& p : v)
        if (p.x < 0) {
            EXPECT_EQ(p.s, p.y < 0 ? 0.0f : 8.0f);
        }
}

TEST_F(fxGLplanesTest, OtherModesDrawNothing) {
    planes.mode = 2;
    EXPECT_TRUE(Feedback().empty());
    EXPECT_EQ(polygons, 0);
}

} // namespace
