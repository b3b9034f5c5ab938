// fxGLplanes: the lattice and the floor-and-ceiling geometry.
#include "effects/fxGLplanes.h"

#include <GL/gl.h>

#include "app/Log.h"

fxGLplanes::~fxGLplanes() {
    if (log)
        log->Message("FXGL: Deleting Effect 'fxGLplanes'");
}

void fxGLplanes::Create() {
    if (log)
        log->Message("FXGL: Creating Effect 'fxGLplanes'");
}

void fxGLplanes::Draw() {
    if (mode == 0)
        DrawLattice();
    else if (mode == 1)
        DrawFloorAndCeiling();
}

// The spacing is 2 / slices on every axis whatever the half extents: the slices run
// from -half to -half + 2, the box from -1 to 1 at half extents of 1.
void fxGLplanes::DrawLattice() {
    if (slices < 1)
        return; // no spacing without a slice count
    const float step = 2.0f / static_cast<float>(slices);
    const float r = static_cast<float>(repeat);
    const float hx = halfX;
    const float hy = halfY;
    const float hz = halfZ;
    glBegin(GL_QUADS);
    for (int i = 0; i <= slices; ++i) {
        const float d = static_cast<float>(i) * step;
        glTexCoord2f(0.0f, 0.0f);
        glVertex3f(-hx, -hy, d - hz);
        glTexCoord2f(0.0f, r);
        glVertex3f(-hx, hy, d - hz);
        glTexCoord2f(r, r);
        glVertex3f(hx, hy, d - hz);
        glTexCoord2f(r, 0.0f);
        glVertex3f(hx, -hy, d - hz);
    }
    for (int i = 0; i <= slices; ++i) {
        const float d = static_cast<float>(i) * step;
        glTexCoord2f(0.0f, 0.0f);
        glVertex3f(d - hx, -hy, -hz);
        glTexCoord2f(0.0f, r);
        glVertex3f(d - hx, hy, -hz);
        glTexCoord2f(r, r);
        glVertex3f(d - hx, hy, hz);
        glTexCoord2f(r, 0.0f);
        glVertex3f(d - hx, -hy, hz);
    }
    for (int i = 0; i <= slices; ++i) {
        const float d = static_cast<float>(i) * step;
        glTexCoord2f(0.0f, 0.0f);
        glVertex3f(-hx, d - hy, -hz);
        glTexCoord2f(0.0f, r);
        glVertex3f(hx, d - hy, -hz);
        glTexCoord2f(r, r);
        glVertex3f(hx, d - hy, hz);
        glTexCoord2f(r, 0.0f);
        glVertex3f(-hx, d - hy, hz);
    }
    glEnd();
}

// The t coordinate runs from o at z = +hz to R + o at z = -hz; the ceiling's s is
// mirrored against the floor's.
void fxGLplanes::DrawFloorAndCeiling() {
    const float r = static_cast<float>(repeat);
    const float o = offset;
    const float hx = halfX;
    const float hy = halfY;
    const float hz = halfZ;
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, o);
    glVertex3f(-hx, -hy, hz);
    glTexCoord2f(0.0f, r + o);
    glVertex3f(-hx, -hy, -hz);
    glTexCoord2f(r, r + o);
    glVertex3f(hx, -hy, -hz);
    glTexCoord2f(r, o);
    glVertex3f(hx, -hy, hz);

    glTexCoord2f(r, o);
    glVertex3f(-hx, hy, hz);
    glTexCoord2f(r, r + o);
    glVertex3f(-hx, hy, -hz);
    glTexCoord2f(0.0f, r + o);
    glVertex3f(hx, hy, -hz);
    glTexCoord2f(0.0f, o);
    glVertex3f(hx, hy, hz);
    glEnd();
}
