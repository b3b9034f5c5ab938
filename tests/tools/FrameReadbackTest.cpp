// A finished frame read back for PNG files and picture checks: OpenGL's bottom row
// comes last, so a picture written from it stands upright.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"
#include "tools/common/FrameReadback.h"

namespace {

class FrameReadbackTest : public GLTest {};

TEST_F(FrameReadbackTest, TopRowOfTheScreenComesFirst) {
    // The window's top quarter red, the rest blue, and one green pixel at the bottom left.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, kHeight * 3 / 4, kWidth, kHeight / 4);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(0, 0, 1, 1);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    const std::vector<unsigned char> rgb = ReadFrameTopDown(kWidth, kHeight);
    ASSERT_EQ(rgb.size(), static_cast<size_t>(kWidth) * kHeight * 3);
    auto at = [&](int x, int yFromTop) {
        const unsigned char* p = &rgb[(static_cast<size_t>(yFromTop) * kWidth + x) * 3];
        return std::vector<int>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(at(0, 0), (std::vector<int>{255, 0, 0})) << "top left";
    EXPECT_EQ(at(kWidth - 1, kHeight / 4 - 1), (std::vector<int>{255, 0, 0})) << "last red row";
    EXPECT_EQ(at(kWidth - 1, kHeight / 4), (std::vector<int>{0, 0, 255})) << "first blue row";
    EXPECT_EQ(at(0, kHeight - 1), (std::vector<int>{0, 255, 0})) << "bottom left";
    EXPECT_EQ(at(1, kHeight - 1), (std::vector<int>{0, 0, 255}));
}

TEST_F(FrameReadbackTest, NoPixelsForAnEmptySize) {
    EXPECT_TRUE(ReadFrameTopDown(0, kHeight).empty());
    EXPECT_TRUE(ReadFrameTopDown(kWidth, -1).empty());
}

} // namespace
