// fxGLdesignlines: the timer, the two placements and the line drawing.
#include "effects/fxGLdesignlines.h"

#include <GL/gl.h>

#include "app/Log.h"
#include "platform/DemoRandom.h"

fxGLdesignlines::fxGLdesignlines() {
    SeedDemoRandomFromTime();
}

fxGLdesignlines::~fxGLdesignlines() {
    if (log)
        log->Message("FXGL: Deleting Effect 'fxGLdesignlines'");
}

void fxGLdesignlines::Create() {
    if (log)
        log->Message("FXGL: Creating Effect 'fxGLdesignlines'");
}

// From 0 up to, not reaching, maxAlpha / 1000.
float fxGLdesignlines::LineAlpha() const {
    return static_cast<float>(DemoRandom() * static_cast<double>(maxAlpha) *
                              static_cast<double>(1.0f / 32768.0f) * static_cast<double>(0.001f));
}

// The number of lines the arrays hold: the caller's count kept within them.
int fxGLdesignlines::Count() const {
    return count < 0 ? 0 : (count > kMaxLines ? kMaxLines : count);
}

void fxGLdesignlines::Scatter() {
    const int n = Count();
    if (horizontal)
        for (int i = 0; i < n; ++i) {
            lineY[i] = (DemoRandom() * screenHeight) / 32768;
            lineAlpha[i] = LineAlpha();
        }
    if (vertical)
        for (int i = 0; i < n; ++i) {
            lineX[i] = (DemoRandom() * screenWidth) / 32768;
            lineAlpha[i] = LineAlpha();
        }
}

void fxGLdesignlines::Cluster() {
    const int n = Count();
    // A divisor below 1 would leave no band; one band of the whole screen instead.
    const int divisor = clusterDivisor < 1 ? 1 : clusterDivisor;
    if (horizontal) {
        const int band = (DemoRandom() * screenHeight) / 32768;
        for (int i = 0; i < n; ++i) {
            lineY[i] = (DemoRandom() * (screenHeight / divisor)) / 32768 + band;
            lineAlpha[i] = LineAlpha();
        }
    }
    if (vertical) {
        const int band = (DemoRandom() * screenWidth) / 32768;
        for (int i = 0; i < n; ++i) {
            lineX[i] = (DemoRandom() * (screenWidth / divisor)) / 32768 + band;
            lineAlpha[i] = LineAlpha();
        }
    }
}

void fxGLdesignlines::Draw() {
    if (mode != 0 && mode != 1)
        return;
    glLoadIdentity();
    Begin2D();
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    if (!frozen) {
        timer = timer + frameDelta * 0.001f;
        if (!(timer < interval)) {
            timer = 0.0f;
            if (mode == 0)
                Scatter();
            else
                Cluster();
        }
    }

    // All lines go in one batch, each with its colour: one draw instead of one per line.
    const int n = Count();
    glBegin(GL_LINES);
    if (horizontal)
        for (int i = 0; i < n; ++i) {
            SetColor(color[0], color[1], color[2], lineAlpha[i]);
            glVertex2i(0, lineY[i]);
            glVertex2i(screenWidth, lineY[i]);
        }
    if (vertical)
        for (int i = 0; i < n; ++i) {
            SetColor(color[0], color[1], color[2], lineAlpha[i]);
            glVertex2i(lineX[i], 0);
            glVertex2i(lineX[i], screenHeight);
        }
    glEnd();
}
