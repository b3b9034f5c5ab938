// FrameCheck: see FrameCheck.h.
#include "runtime/FrameCheck.h"

#include <GL/gl.h>

#include "app/Log.h"

namespace {

// Bit of each kind in FrameCheck::logged_.
unsigned ErrorBit(GLenum error) {
    switch (error) {
    case GL_INVALID_ENUM:
        return 1u << 0;
    case GL_INVALID_VALUE:
        return 1u << 1;
    case GL_INVALID_OPERATION:
        return 1u << 2;
    case GL_STACK_OVERFLOW:
        return 1u << 3;
    case GL_STACK_UNDERFLOW:
        return 1u << 4;
    case GL_OUT_OF_MEMORY:
        return 1u << 5;
    default:
        return 1u << 6;
    }
}
constexpr unsigned kProjectionBit = 1u << 7;
constexpr unsigned kModelviewBit = 1u << 8;

// Any error left unread would be reported on the next frame; a lost context can
// report the same error for ever, so the loop is bounded.
constexpr int kMaxErrorsPerFrame = 16;

int StackDepth(GLenum which) {
    GLint depth = 0;
    glGetIntegerv(which, &depth);
    return depth;
}

} // namespace

const char* GLErrorName(unsigned int error) {
    switch (error) {
    case GL_INVALID_ENUM:
        return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE:
        return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION:
        return "GL_INVALID_OPERATION";
    case GL_STACK_OVERFLOW:
        return "GL_STACK_OVERFLOW";
    case GL_STACK_UNDERFLOW:
        return "GL_STACK_UNDERFLOW";
    case GL_OUT_OF_MEMORY:
        return "GL_OUT_OF_MEMORY";
    default:
        return "an unknown OpenGL error";
    }
}

void FrameCheck::Begin() {
    if (!kEnabled)
        return;
    projectionDepth_ = StackDepth(GL_PROJECTION_STACK_DEPTH);
    modelviewDepth_ = StackDepth(GL_MODELVIEW_STACK_DEPTH);
}

void FrameCheck::End(Log* log, float demoTime) {
    if (!kEnabled)
        return;
    for (int i = 0; i < kMaxErrorsPerFrame; ++i) {
        const GLenum error = glGetError();
        if (error == GL_NO_ERROR)
            break;
        const unsigned bit = ErrorBit(error);
        if ((logged_ & bit) == 0) {
            logged_ |= bit;
            log->Message("FCHK: %s (0x%04X) after the frame at %.0f ms", GLErrorName(error), error, demoTime);
        }
    }
    const int projection = StackDepth(GL_PROJECTION_STACK_DEPTH);
    if (projection != projectionDepth_ && (logged_ & kProjectionBit) == 0) {
        logged_ |= kProjectionBit;
        log->Message("FCHK: projection stack depth %i after the frame at %.0f ms, %i at its start",
                     projection, demoTime, projectionDepth_);
    }
    const int modelview = StackDepth(GL_MODELVIEW_STACK_DEPTH);
    if (modelview != modelviewDepth_ && (logged_ & kModelviewBit) == 0) {
        logged_ |= kModelviewBit;
        log->Message("FCHK: modelview stack depth %i after the frame at %.0f ms, %i at its start", modelview,
                     demoTime, modelviewDepth_);
    }
}
