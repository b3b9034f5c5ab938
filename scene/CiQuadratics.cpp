// CiQuadratics: creation and release of the GLU quadric.
#include "scene/CiQuadratics.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "app/Log.h"

CiQuadratics::~CiQuadratics() {
    if (quadric)
        gluDeleteQuadric(quadric);
}

void CiQuadratics::Create() {
    if (log)
        log->Message("OB3D: Creating CiQuadratics");
    quadric = gluNewQuadric();
    // gluNewQuadric gives null when memory runs out; quadric then stays null, and Delete and the
    // destructor skip it.
    if (!quadric)
        return;
    gluQuadricNormals(quadric, GLU_SMOOTH);
    gluQuadricTexture(quadric, GL_TRUE);
}

void CiQuadratics::Delete() {
    if (log)
        log->Message("OB3D: Deleting CiQuadratics");
    if (quadric)
        gluDeleteQuadric(quadric);
    // Cleared so that the destructor, or a second Delete, does not free the same quadric again.
    quadric = nullptr;
}
