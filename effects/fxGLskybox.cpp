// fxGLskybox: the six faces with their slots and texture coordinates.
#include "effects/fxGLskybox.h"

#include <GL/gl.h>

#include "app/Log.h"
#include "resources/TextureManager.h"

// Draws a box as six separate quads, each with its own texture. Draw turns the centre and edge
// lengths into two opposite corners, picks a base slot from textureSet and adds the face number to
// find each texture. Every face needs its own glBegin and glEnd, because a texture cannot be bound
// between them. The winding differs between faces, so all six show only with face culling off.
fxGLskybox::~fxGLskybox() {
    if (log)
        log->Message("FXGL: Deleting Effect 'fxGLskybox'");
}

void fxGLskybox::Create() {
    if (log)
        log->Message("FXGL: Creating Effect 'fxGLskybox'");
}

void fxGLskybox::Draw(float x, float y, float z, float sizeX, float sizeY, float sizeZ) {
    // A centre of 0 and an edge of 10 give corners at -5 and 5.
    const float x0 = x - sizeX * 0.5f;
    const float y0 = y - sizeY * 0.5f;
    const float z0 = z - sizeZ * 0.5f;
    const float x1 = x0 + sizeX;
    const float y1 = y0 + sizeY;
    const float z1 = z0 + sizeZ;
    const int base = textureSet == 0 ? kDuskSkySlot : kNebulaSkySlot;
    auto bind = [&](int face) {
        // Without a texture manager the faces use texture 0, OpenGL's default texture.
        glBindTexture(GL_TEXTURE_2D, texManager ? texManager->textures[base + face] : 0);
    };

    bind(kSkyAhead);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(x0, y0, z0);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(x0, y1, z0);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(x1, y1, z0);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(x1, y0, z0);
    glEnd();

    bind(kSkyBehind);
    glBegin(GL_QUADS);
    // Looking towards +z puts x1 on the left, so s runs from x1 to x0, the reverse of the face
    // ahead.
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(x0, y0, z1);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(x0, y1, z1);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(x1, y1, z1);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(x1, y0, z1);
    glEnd();

    bind(kSkyBelow);
    glBegin(GL_QUADS);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(x0, y0, z0);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(x0, y0, z1);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(x1, y0, z1);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(x1, y0, z0);
    glEnd();

    bind(kSkyAbove);
    glBegin(GL_QUADS);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(x0, y1, z0);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(x0, y1, z1);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(x1, y1, z1);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(x1, y1, z0);
    glEnd();

    bind(kSkyLeft);
    glBegin(GL_QUADS);
    // s reaches 1 at z0, where this face meets the s = 0 edge of the face ahead.
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(x0, y0, z0);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(x0, y0, z1);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(x0, y1, z1);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(x0, y1, z0);
    glEnd();

    bind(kSkyRight);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(x1, y0, z0);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(x1, y0, z1);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(x1, y1, z1);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(x1, y1, z0);
    glEnd();
}
