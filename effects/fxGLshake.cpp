// fxGLshake: the table and the per-frame translation.
#include "effects/fxGLshake.h"

#include <GL/gl.h>

#include <cmath>

namespace {

constexpr double kHalfPeriodStep = 0.0061359375; // 3.1416 / 512

} // namespace

void fxGLshake::BuildTable() {
    for (int i = 0; i < kTableSize / 2; ++i) {
        const double s = std::sin(i * kHalfPeriodStep);
        table[i] = static_cast<float>(amplitude1 * s);
        table[kTableSize / 2 + i] = static_cast<float>(amplitude2 * s);
    }
}

void fxGLshake::Apply() {
    if (!active)
        return;
    // The cast drops the fraction: at a divisor of 0.5 a 16 ms frame moves index by 32.
    index = static_cast<int>(frameDelta / stepDivisor + static_cast<float>(index));
    // This check must come before table[index] is read; it also rewinds index so that the next
    // trigger starts at the first hump.
    if (index >= kTableSize || index < 0) {
        index = 0;
        active = 0;
        return;
    }
    glTranslatef(0.0f, -(table[index] * scale), 0.0f);
}
