// fxGLwobble: the wave, the phases and the two grid passes.
#include "effects/fxGLwobble.h"

#include <GL/gl.h>

#include <cmath>

#include "app/Log.h"
#include "platform/DemoRandom.h"
#include "resources/TextureManager.h"

// Draws a screen rectangle as a grid of textured cells and bends the picture by shifting texture
// coordinates while the vertices stay put. Create must run before Draw, since it fills the resting
// coordinates, the wave table and the random phases. Each Draw has Update move the inner grid
// lines, then sends the same grid twice, first with the mask and then with the picture. The grid
// count must not change after Create, which spaces the coordinates for that count.
fxGLwobble::fxGLwobble() {
    SeedDemoRandomFromTime();
}

fxGLwobble::~fxGLwobble() {
    if (log)
        log->Message("FXGL: Deleting Effect 'fxGLwobble'");
}

// The grid in use, kept within the arrays.
int fxGLwobble::Grid() const {
    // The lower bound of 1 also keeps the divisions by the grid count in Create and Draw away from
    // zero.
    return grid < 1 ? 1 : (grid > kMaxGrid ? kMaxGrid : grid);
}

void fxGLwobble::Create() {
    if (log)
        log->Message("FXGL: Creating Effect 'fxGLwobble'");
    regionLeft = 25;
    regionTop = 25;
    regionRight = 75;
    regionBottom = 75;

    const int n = Grid();
    const float step = 1.0f / static_cast<float>(n);
    for (int i = 0; i <= n; ++i) {
        const float v = static_cast<float>(i) * step;
        baseU[i] = texU[i] = v;
        // v runs against the row index: with n = 4, row 0 gets 1 and row 4 gets 0.
        baseV[n - i] = texV[n - i] = v;
    }
    // Two sines, the second at twice the frequency: a lopsided swing of about +-0.06.
    for (int j = 0; j < kWaveLength; ++j) {
        const double w =
            (std::sin(j * pi * 0.001953125) * 0.09 + std::sin(2 * j * pi * 0.001953125) * 0.05) * 0.5;
        wave[j] = static_cast<float>(w);
        // The second copy lets Update read wave[i + phase] past the end of the first without
        // wrapping the index.
        wave[j + kWaveLength] = static_cast<float>(w);
    }
    for (int k = 0; k <= n; ++k) {
        // A draw of 16384 gives phase 512.
        phaseU[k] = (DemoRandom() * 1024) / 32768;
        phaseV[k] = (DemoRandom() * 1024) / 32768;
    }
}

void fxGLwobble::Update() {
    const int n = Grid();
    // Mode 0 moves both axes, 1 only u and 2 only v; other modes leave the coordinates as they
    // were.
    const bool moveU = mode == 0 || mode == 1;
    const bool moveV = mode == 0 || mode == 2;
    if (!moveU && !moveV)
        return;
    // The coordinates use the phase before it advances; the fraction of a step is
    // dropped every frame, and a phase wraps to 0.
    for (int i = 1; i <= n - 1; ++i) {
        // The loop skips 0 and n, so the picture's outer edges stay fixed while the inside swings.
        if (moveU)
            texU[i] = wave[i + phaseU[i]] + baseU[i];
        if (moveV)
            texV[i] = wave[i + phaseV[i]] + baseV[i];
        if (moveU) {
            // With speedU at 5, a 16 ms frame moves the phase by 3 and a 4 ms frame not at all.
            phaseU[i] = static_cast<int>(frameDelta / speedU + static_cast<float>(phaseU[i]));
            if (phaseU[i] >= kWaveLength)
                phaseU[i] = 0;
        }
        if (moveV) {
            phaseV[i] = static_cast<int>(frameDelta / speedV + static_cast<float>(phaseV[i]));
            if (phaseV[i] >= kWaveLength)
                phaseV[i] = 0;
        }
    }
}

void fxGLwobble::DrawGrid(const ScreenRect& r, float dx, float dy, int n) const {
    glBegin(GL_QUADS);
    for (int row = 0; row < n; ++row) {
        // Edges are computed from the row number, not summed up, so neighbouring cells share
        // exactly the same edge and no gaps open.
        const float ya = static_cast<float>(r.y0) + static_cast<float>(row) * dy;
        const float yb = static_cast<float>(r.y0) + static_cast<float>(row + 1) * dy;
        for (int k = 0; k < n; ++k) {
            const float xa = static_cast<float>(r.x0) + static_cast<float>(k) * dx;
            const float xb = static_cast<float>(r.x0) + static_cast<float>(k + 1) * dx;
            glTexCoord2f(texU[k], texV[row]);
            glVertex2f(xa, ya);
            glTexCoord2f(texU[k + 1], texV[row]);
            glVertex2f(xb, ya);
            glTexCoord2f(texU[k + 1], texV[row + 1]);
            glVertex2f(xb, yb);
            glTexCoord2f(texU[k], texV[row + 1]);
            glVertex2f(xa, yb);
        }
    }
    glEnd();
}

void fxGLwobble::Draw() {
    const int n = Grid();
    const ScreenRect r = RegionRect(region, regionLeft, regionTop, regionRight, regionBottom);
    // Cell sizes may be fractional: 500 pixels over 32 cells give 15.625.
    const float dx = static_cast<float>(r.x1 - r.x0) / static_cast<float>(n);
    const float dy = static_cast<float>(r.y1 - r.y0) / static_cast<float>(n);
    Update();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    if (blend) {
        glEnable(GL_BLEND);
        // This multiplies the screen by the mask: black clears it, white keeps it.
        glBlendFunc(GL_DST_COLOR, GL_ZERO);
    } else {
        glDisable(GL_BLEND);
    }
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texManager ? texManager->textures[kCreditsMaskSlot] : 0);
    glLoadIdentity();
    Begin2D();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    DrawGrid(r, dx, dy, n);
    // The picture is added to what the mask left. With blend off this setting has no effect, and
    // the second pass simply replaces the first.
    glBlendFunc(GL_ONE, GL_ONE);
    glBindTexture(GL_TEXTURE_2D, texManager ? texManager->textures[kCreditsSlot] : 0);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    DrawGrid(r, dx, dy, n);
}
