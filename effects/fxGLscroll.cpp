// fxGLscroll: the offset and the scrolled quad.
#include "effects/fxGLscroll.h"

#include <GL/gl.h>

#include "app/Log.h"
#include "resources/TextureManager.h"

namespace {

// Texture coordinate signs per direction: s = su * o, t = tv * o added to the tiling.
constexpr int kDirectionSigns[8][2] = {{0, -1}, {0, 1}, {1, 0}, {-1, 0}, {1, -1}, {-1, -1}, {1, 1}, {-1, 1}};

} // namespace

fxGLscroll::~fxGLscroll() {
    if (log)
        log->Message("FXGL: Deleting Effect 'fxGLscroll'");
}

void fxGLscroll::Create() {
    if (log)
        log->Message("FXGL: Creating Effect 'fxGLscroll'");
    regionLeft = 25;
    regionTop = 25;
    regionRight = 75;
    regionBottom = 75;
}

void fxGLscroll::UpdateOffset() {
    offset = offset + frameDelta / period;
    if (!(offset < 1.0f))
        offset = 0.0f;
}

void fxGLscroll::Draw() {
    const ScreenRect r = RegionRect(region, regionLeft, regionTop, regionRight, regionBottom);
    UpdateOffset();
    glLoadIdentity();
    Begin2D();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    if (blend) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    } else {
        glDisable(GL_BLEND);
    }
    glEnable(GL_TEXTURE_2D);
    const bool validSlot = texture >= 0 && texture < kTextureSlots;
    glBindTexture(GL_TEXTURE_2D, texManager && validSlot ? texManager->textures[texture] : 0);

    glBegin(GL_QUADS);
    if (direction >= 0 && direction <= 7) {
        const float rep = static_cast<float>(repeat);
        const float o = offset;
        // The signed offsets, written as the sums of the direction table so that each
        // coordinate is formed the same way (R - o, R + o, -o, o).
        const int su = kDirectionSigns[direction][0];
        const int tv = kDirectionSigns[direction][1];
        const float s0 = su > 0 ? o : (su < 0 ? -o : 0.0f);
        const float s1 = su > 0 ? rep + o : (su < 0 ? rep - o : rep);
        const float tTop = tv > 0 ? rep + o : (tv < 0 ? rep - o : rep);
        const float tBottom = tv > 0 ? o : (tv < 0 ? -o : 0.0f);
        glTexCoord2f(s0, tTop);
        glVertex2i(r.x0, r.y0);
        glTexCoord2f(s1, tTop);
        glVertex2i(r.x1, r.y0);
        glTexCoord2f(s1, tBottom);
        glVertex2i(r.x1, r.y1);
        glTexCoord2f(s0, tBottom);
        glVertex2i(r.x0, r.y1);
    }
    glEnd();
}
