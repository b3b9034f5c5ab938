// fxGLeffect: the 2D toolkit, the screen region rule and the two screen overlays.
#include "effects/fxGLeffect.h"

#include <GL/gl.h>

#include <cmath>

#include "effects/fxGLtvsnow.h"
#include "resources/FrameOverlayPicture.h"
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

// The screen-filling quad of the 2D level, the whole picture mapped onto it upright.
void ScreenQuadVertices(int width, int height) {
    glBegin(GL_QUADS);
    glTexCoord2i(0, 1);
    glVertex2i(0, 0);
    glTexCoord2i(1, 1);
    glVertex2i(width, 0);
    glTexCoord2i(1, 0);
    glVertex2i(width, height);
    glTexCoord2i(0, 0);
    glVertex2i(0, height);
    glEnd();
}

// Window rectangles: x, y (from the bottom), width, height.
struct WindowBox {
    GLint x, y, w, h;
};

WindowBox Intersect(const WindowBox& a, const WindowBox& b) {
    const GLint x0 = a.x > b.x ? a.x : b.x;
    const GLint y0 = a.y > b.y ? a.y : b.y;
    const GLint x1 = a.x + a.w < b.x + b.w ? a.x + a.w : b.x + b.w;
    const GLint y1 = a.y + a.h < b.y + b.h ? a.y + a.h : b.y + b.h;
    return {x0, y0, x1 > x0 ? x1 - x0 : 0, y1 > y0 ? y1 - y0 : 0};
}

// The band of the viewport the picture frame covers, as four boxes (below, above, left,
// right of the opening), each within the scissor box in force. False when the viewport
// is too small for an opening: the whole screen is drawn then.
bool FrameBand(WindowBox band[4]) {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const double fx = static_cast<double>(kFrameOpeningX + kFrameOpeningMargin) / kFramePictureSize;
    const double fy = static_cast<double>(kFrameOpeningY + kFrameOpeningMargin) / kFramePictureSize;
    const GLint vx = viewport[0], vy = viewport[1], vw = viewport[2], vh = viewport[3];
    const GLint ox0 = static_cast<GLint>(std::ceil(fx * vw)),
                ox1 = static_cast<GLint>(std::floor((1.0 - fx) * vw));
    const GLint oy0 = static_cast<GLint>(std::ceil(fy * vh)),
                oy1 = static_cast<GLint>(std::floor((1.0 - fy) * vh));
    if (ox1 <= ox0 || oy1 <= oy0)
        return false;
    WindowBox clip = {vx, vy, vw, vh};
    if (glIsEnabled(GL_SCISSOR_TEST)) {
        GLint box[4];
        glGetIntegerv(GL_SCISSOR_BOX, box);
        clip = Intersect(clip, {box[0], box[1], box[2], box[3]});
    }
    band[0] = Intersect(clip, {vx, vy, vw, oy0});
    band[1] = Intersect(clip, {vx, vy + oy1, vw, vh - oy1});
    band[2] = Intersect(clip, {vx, vy + oy0, ox0, oy1 - oy0});
    band[3] = Intersect(clip, {vx + ox1, vy + oy0, vw - ox1, oy1 - oy0});
    return true;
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
    ScreenQuadVertices(screenWidth, screenHeight);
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
    // In the frame's opening the mask multiplies by white and the frame adds black: only
    // the band around it is drawn, box by box, through the scissor test.
    WindowBox band[4];
    const bool banded = FrameBand(band);
    GLint scissor[4];
    glGetIntegerv(GL_SCISSOR_BOX, scissor);
    const GLboolean scissored = glIsEnabled(GL_SCISSOR_TEST);
    const auto drawLayer = [&] {
        if (!banded) {
            snow->DrawScreenQuad();
            return;
        }
        glLoadIdentity(); // the 2D level of DrawScreenQuad, without its quad
        snow->Begin2D();
        glEnable(GL_SCISSOR_TEST);
        for (int k = 0; k < 4; ++k) {
            if (band[k].w <= 0 || band[k].h <= 0)
                continue;
            glScissor(band[k].x, band[k].y, band[k].w, band[k].h);
            ScreenQuadVertices(snow->screenWidth, snow->screenHeight);
        }
    };
    BindSlot(snow, kFrameMaskSlot);
    glEnable(GL_BLEND);
    glBlendFunc(GL_DST_COLOR, GL_ZERO);
    snow->SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    drawLayer();
    BindSlot(snow, kFrameSlot);
    glBlendFunc(GL_ONE, GL_ONE);
    snow->SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    drawLayer();
    if (banded) {
        glScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
        if (!scissored)
            glDisable(GL_SCISSOR_TEST);
    }
}
