// fxGLfader: the fade steps and the overlay quad.
#include "effects/fxGLfader.h"

#include <GL/gl.h>

#include "app/Log.h"

// Each fade step moves its alpha by frameDelta / duration, draws a blended quad in fadeColor, and
// at its limit rewinds the alpha and clears active for the next fade. DrawOverlay enters 2D
// through Begin2D but does not leave it. The step itself calls End2D, even when idle, so callers
// must allow for that one call every frame.
fxGLfader::~fxGLfader() {
    if (log)
        log->Message("FXGL: Deleting Effect 'fxGLfader'");
}

void fxGLfader::Create() {
    if (log)
        log->Message("FXGL: Creating Effect 'fxGLfader'");
}

void fxGLfader::DrawOverlay(float alpha) {
    glLoadIdentity();
    Begin2D();
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(fadeColor[0], fadeColor[1], fadeColor[2], alpha);
    glBegin(GL_QUADS);
    glVertex2i(0, 0);
    glVertex2i(screenWidth, 0);
    glVertex2i(screenWidth, screenHeight);
    glVertex2i(0, screenHeight);
    glEnd();
}

void fxGLfader::FadeIn() {
    if (active) {
        // At the default duration of 500, a 16 ms frame takes off 0.032, so the run from 1.2 to 0
        // lasts about 600 ms.
        alphaIn = alphaIn - frameDelta / duration;
        DrawOverlay(alphaIn);
        if (alphaIn <= 0.0f) {
            alphaIn = 1.2f;
            active = 0;
        }
    }
    End2D();
}

void fxGLfader::FadeOut() {
    if (active) {
        alphaOut = alphaOut + frameDelta / duration;
        DrawOverlay(alphaOut);
        if (alphaOut >= 2.0f) {
            alphaOut = 0.0f;
            active = 0;
        }
    }
    End2D();
}
