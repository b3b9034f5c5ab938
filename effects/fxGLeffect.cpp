// fxGLeffect: the 2D toolkit, the screen region rule and the two screen overlays.
#include "effects/fxGLeffect.h"

#include <GL/gl.h>

#include "effects/fxGLtvsnow.h"
#include "resources/TextureManager.h"

namespace {

// The TV snow object the overlays draw through; empty until start-up hands it in.
fxGLtvsnow* overlaySnow = nullptr;

// A percentage of a screen size in pixels. The factor is the single-precision value
// nearest to 0.01, a little below it, so an exact whole result comes out one pixel
// smaller (25 % of 640 is 159); edges have always been placed so.
int Percent(int size, int percent) {
    return static_cast<int>(static_cast<double>(size * percent) * static_cast<double>(0.01f));
}

void BindSlot(const fxGLtvsnow* snow, int slot) {
    glBindTexture(GL_TEXTURE_2D, snow->texManager ? snow->texManager->textures[slot] : 0);
}

} // namespace

void fxGLeffect::SetColor(float r, float g, float b, float a) {
    color[0] = r;
    color[1] = g;
    color[2] = b;
    color[3] = a;
    glColor4f(r, g, b, a);
}

void fxGLeffect::Begin2D() {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, screenWidth, screenHeight, 0.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
}

// A pop of a stack's last matrix does nothing but record an OpenGL error, so it is
// not issued: End2D without a matching Begin2D leaves both matrices as they are.
void fxGLeffect::End2D() {
    GLint depth = 1;
    glMatrixMode(GL_PROJECTION);
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &depth);
    if (depth > 1)
        glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    if (depth > 1)
        glPopMatrix();
}

void fxGLeffect::DrawScreenQuad() {
    glLoadIdentity();
    Begin2D();
    glBegin(GL_QUADS);
    glTexCoord2i(0, 1);
    glVertex2i(0, 0);
    glTexCoord2i(1, 1);
    glVertex2i(screenWidth, 0);
    glTexCoord2i(1, 0);
    glVertex2i(screenWidth, screenHeight);
    glTexCoord2i(0, 0);
    glVertex2i(0, screenHeight);
    glEnd();
}

ScreenRect fxGLeffect::RegionRect(int region, int left, int top, int right, int bottom) const {
    const int w = screenWidth;
    const int h = screenHeight;
    const int halfW = static_cast<int>(w * 0.5);
    const int halfH = static_cast<int>(h * 0.5);
    switch (region) {
    case 1:
        return {0, 0, w, halfH};
    case 2:
        return {0, halfH, w, h};
    case 3:
        return {0, 0, halfW, h};
    case 4:
        return {halfW, 0, w, h};
    case 5:
        return {Percent(w, left), Percent(h, top), Percent(w, right), Percent(h, bottom)};
    default:
        return {0, 0, w, h};
    }
}

void SetOverlaySnow(fxGLtvsnow* snow) {
    overlaySnow = snow;
}

void DrawFilterOverlay() {
    fxGLtvsnow* snow = overlaySnow;
    if (!snow)
        return;
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_DST_COLOR, GL_ZERO);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    BindSlot(snow, kFilterSlot);
    snow->DrawScreenQuad();
    snow->End2D();
}

void DrawFrameOverlay() {
    fxGLtvsnow* snow = overlaySnow;
    if (!snow)
        return;
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_TEXTURE_2D);
    BindSlot(snow, kFrameMaskSlot);
    glEnable(GL_BLEND);
    glBlendFunc(GL_DST_COLOR, GL_ZERO);
    snow->SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    snow->DrawScreenQuad();
    BindSlot(snow, kFrameSlot);
    glBlendFunc(GL_ONE, GL_ONE);
    snow->SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    snow->DrawScreenQuad();
}
