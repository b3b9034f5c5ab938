// fxGLplasma: its deletion.
#include "effects/fxGLplasma.h"

#include "app/Log.h"

// Logs if it can, then frees buffer, which may be null.
fxGLplasma::~fxGLplasma() {
    if (log)
        log->Message("FXGL: Deleting Effect 'fxGLplasma'");
    delete[] buffer;
    buffer = nullptr;
}
