// What the scenes share: closing stale 2D levels, the black start of a frame, the
// fader's grey, loading camera paths, the lights.
#include "scenes/SceneCommon.h"

#include <GL/gl.h>

#include "effects/fxGLfader.h"
#include "scene/CiCamera.h"
#include "scene/CiLight.h"
#include "scenes/DemoState.h"

// Reads both stack depths first, then pops each down to 1: a depth of 3 takes two pops, a depth of
// 1 none, so nothing is popped past the base. Leaves GL_MODELVIEW as the matrix mode, which the
// scenes' following translations and rotations need.
void CloseOpen2DLevels() {
    GLint projection = 1;
    GLint modelview = 1;
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &projection);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &modelview);
    glMatrixMode(GL_PROJECTION);
    for (; projection > 1; --projection)
        glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    for (; modelview > 1; --modelview)
        glPopMatrix();
}

void BeginBlackFrame() {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glLoadIdentity();
    CloseOpen2DLevels();
}

// Stores the level unclamped in the three colour components and leaves `active` alone.
void SetFadeGrey(float grey) {
    objects.fader->fadeColor[0] = grey;
    objects.fader->fadeColor[1] = grey;
    objects.fader->fadeColor[2] = grey;
}

// `count` is not checked: both `keys` and the camera's key arrays must hold that many entries.
// Camera keys from `count` on keep their earlier values.
void LoadCameraPath(CiCamera* camera, const CameraKey* keys, int count) {
    for (int k = 0; k < count; ++k) {
        for (int i = 0; i < 3; ++i) {
            camera->eyeKey[k][i] = static_cast<float>(keys[k].eye[i]);
            camera->centerKey[k][i] = static_cast<float>(keys[k].center[i]);
        }
        // Path keys carry no up vector, so each gets +Y.
        camera->upKey[k][0] = 0.0f;
        camera->upKey[k][1] = 1.0f;
        camera->upKey[k][2] = 0.0f;
        camera->shotLength[k] = keys[k].shotLength;
    }
}

void CreateLights(CiLight* light) {
    light->positioned = 1;
    light->position[0] = 0.0f;
    light->position[1] = 50.0f;
    light->position[2] = 0.0f;
    light->intensity = 1.0f;
    light->Create(0, 7);
    light->positioned = 1;
    light->position[0] = 0.0f;
    // Written again because the builder was last given a height of 50 for the first light.
    light->position[1] = 0.0f;
    light->position[2] = 5.0f;
    light->Create(1, 7);
}
