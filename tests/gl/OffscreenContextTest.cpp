// The offscreen context draws in the demo window's pixel format: 8 bits a colour
// channel (EGL would hand out Mesa's 10-bit configurations first), with an alpha
// channel only when asked for, and a depth and stencil buffer.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "platform/OffscreenContext.h"

namespace {

TEST(OffscreenContext, DrawsWithEightBitsAChannelAndAlphaOnlyWhenAsked) {
    struct Case {
        const char* name;
        ColourBuffer colour;
        GLint alphaBits;
    };
    const Case cases[] = {{"RGB", ColourBuffer::Rgb, 0}, {"RGBA", ColourBuffer::Rgba, 8}};
    for (const Case& c : cases) {
        OffscreenContext context;
        ASSERT_TRUE(context.Create(64, 32, c.colour)) << c.name << ": " << context.error();
        GLint red = 0, green = 0, blue = 0, alpha = -1, depth = 0, stencil = 0;
        glGetIntegerv(GL_RED_BITS, &red);
        glGetIntegerv(GL_GREEN_BITS, &green);
        glGetIntegerv(GL_BLUE_BITS, &blue);
        glGetIntegerv(GL_ALPHA_BITS, &alpha);
        glGetIntegerv(GL_DEPTH_BITS, &depth);
        glGetIntegerv(GL_STENCIL_BITS, &stencil);
        EXPECT_EQ(red, 8) << c.name;
        EXPECT_EQ(green, 8) << c.name;
        EXPECT_EQ(blue, 8) << c.name;
        EXPECT_EQ(alpha, c.alphaBits) << c.name;
        EXPECT_GE(depth, 16) << c.name;
        EXPECT_EQ(stencil, 8) << c.name;
    }
}

TEST(OffscreenContext, AGreyBetweenTwoSteps8BitsCanHoldIsRoundedToOneOfThem) {
    // 10 bits a channel would keep a level between two 8-bit steps; reading it back at
    // 16 bits a channel shows the difference.
    OffscreenContext context;
    ASSERT_TRUE(context.Create(4, 4)) << context.error();
    glClearColor(100.5f / 255.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    GLushort pixel[3] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 1, 1, GL_RGB, GL_UNSIGNED_SHORT, pixel);
    EXPECT_EQ(pixel[0] % 257, 0) << "red read back as " << pixel[0] << " of 65535";
}

} // namespace
