// Frame read-back (see FrameReadback.h).
#include "tools/common/FrameReadback.h"

#include <GL/gl.h>

#include <algorithm>

std::vector<unsigned char> ReadFrameTopDown(int width, int height) {
    if (width <= 0 || height <= 0)
        return {};
    const size_t row = static_cast<size_t>(width) * 3;
    std::vector<unsigned char> bottomUp(row * height);
    // The default alignment of 4 would pad rows: a width of 5 has 15 bytes but would take 16,
    // running past the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<unsigned char> topDown(bottomUp.size());
    // Row 0 of the result is row height - 1 as read.
    for (int y = 0; y < height; ++y)
        std::copy_n(&bottomUp[static_cast<size_t>(height - 1 - y) * row], row, &topDown[y * row]);
    return topDown;
}
