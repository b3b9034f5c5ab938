// CiCamera: shots, cuts and the look-at view.
#include "scene/CiCamera.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "app/Log.h"

// Moves a look-at view along pairs of keys: StartShot turns a pair into steps per millisecond,
// Advance adds them scaled by frameDelta and cuts to the next pair, and Apply multiplies the view
// into OpenGL's matrix. The keys and shotLength must be filled before StartShot reads them.
void CiCamera::Create() {
    if (log)
        log->Message("CAM:  Creating CiCamera");
    Reset();
}

void CiCamera::Delete() {
    if (deleted_)
        return;
    deleted_ = true;
    if (log)
        log->Message("CAM:  Deleting CiCamera");
}

void CiCamera::Reset() {
    eye[0] = 0.0f, eye[1] = 0.0f, eye[2] = 0.0f;
    center[0] = 0.0f, center[1] = 0.0f, center[2] = -1.0f;
    up[0] = 0.0f, up[1] = 1.0f, up[2] = 0.0f;
    Apply();
}

void CiCamera::Apply() {
    glMatrixMode(GL_MODELVIEW);
    gluLookAt(eye[0], eye[1], eye[2], center[0], center[1], center[2], up[0], up[1], up[2]);
}

void CiCamera::StartShot(int k) {
    // Key k + 1 is read too, so 998 is the highest k accepted; a refused k leaves the view, the
    // steps and shotElapsed unchanged.
    if (k < 0 || k + 1 >= kMaxKeys)
        return;
    const int32_t length = shotLength[k];
    for (int i = 0; i < 3; ++i) {
        // A zero length never comes from the demo's paths; it stands the view still
        // instead of dividing by zero.
        eyeStep[i] = length ? (eyeKey[k + 1][i] - eyeKey[k][i]) / length : 0.0f;
        centerStep[i] = length ? (centerKey[k + 1][i] - centerKey[k][i]) / length : 0.0f;
        upStep[i] = length ? (upKey[k + 1][i] - upKey[k][i]) / length : 0.0f;
    }
    for (int i = 0; i < 3; ++i) {
        eye[i] = eyeKey[k][i];
        center[i] = centerKey[k][i];
        up[i] = upKey[k][i];
    }
    shotElapsed = 0;
}

bool CiCamera::Advance(int pathLength, int& shotIndex) {
    for (int i = 0; i < 3; ++i) {
        eye[i] += frameDelta * eyeStep[i];
        center[i] += frameDelta * centerStep[i];
        up[i] += frameDelta * upStep[i];
    }
    shotElapsed = static_cast<int32_t>(static_cast<float>(shotElapsed) + frameDelta);
    const int32_t length = (shotIndex >= 0 && shotIndex < kMaxKeys) ? shotLength[shotIndex] : 0;
    if (shotElapsed < length)
        return false;
    shotIndex += 2;
    // With 6 keys the shots start at 0, 2 and 4; the next value, 6, is past the last pair and
    // wraps to 0.
    if (shotIndex >= pathLength - 1)
        shotIndex = 0;
    StartShot(shotIndex);
    return true;
}
