// fxGLfractal: its deletion.
#include "effects/fxGLfractal.h"

#include "app/Log.h"

// Releases the array with delete[], which accepts a buffer still null.
fxGLfractal::~fxGLfractal() {
    if (log)
        log->Message("FXGL: Deleting Effect 'fxGLfractal'");
    delete[] buffer;
    buffer = nullptr;
}
