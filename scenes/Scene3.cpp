// Scene 3 of the demo.
#include <GL/gl.h>

#include "runtime/DemoState.h"
#include "scenes/Scenes.h"

void PrepareScene3() { demo.scene3Prepared = 1; }

void DrawScene3() {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}
