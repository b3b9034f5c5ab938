// FrameCheck: see FrameCheck.h.
#include "runtime/FrameCheck.h"

#include <GL/gl.h>

#include "app/Log.h"
#include "scenes/DemoTimeline.h"
#include "scenes/SceneCommon.h"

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
constexpr unsigned kBetweenFramesBit = 1u << 7; // the stacks moved between two frames
constexpr unsigned kUnevenBit = 1u << 8;        // the two stacks at different depths
constexpr unsigned kTooDeepBit = 1u << 9;       // more levels open than the scene leaves

// Any error left unread would be reported on the next frame; a lost context can
// report the same error for ever, so the loop is bounded.
constexpr int kMaxErrorsPerFrame = 16;

int StackDepth(GLenum which) {
    GLint depth = 0;
    glGetIntegerv(which, &depth);
    return depth;
}

// The scene the timeline draws last in a frame at demo time t (at a boundary both
// neighbours draw, the later one last); 0 after scene 5's window.
int LastSceneDrawnAt(float t) {
    if (t > kScene5WindowEnd)
        return 0;
    if (t >= kScene5Start)
        return 5;
    if (t >= kScene4Start)
        return 4;
    if (t >= kScene3Start)
        return 3;
    if (t >= kScene2Start)
        return 2;
    return 1;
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
    if (!on_)
        return;
    const FrameFindings previous = last_;
    last_ = FrameFindings{};
    last_.projectionStart = StackDepth(GL_PROJECTION_STACK_DEPTH);
    last_.modelviewStart = StackDepth(GL_MODELVIEW_STACK_DEPTH);
    // Before the first frame the previous one "ended" at the base depth.
    previousProjection_ = frames_ ? previous.projectionEnd : 1;
    previousModelview_ = frames_ ? previous.modelviewEnd : 1;
}

void FrameCheck::End(Log* log, float demoTime) {
    if (!on_)
        return;
    last_.demoTime = demoTime;
    for (int i = 0; i < kMaxErrorsPerFrame; ++i) {
        const GLenum error = glGetError();
        if (error == GL_NO_ERROR)
            break;
        if (last_.glError == 0)
            last_.glError = error;
        last_.faulty = true;
        const unsigned bit = ErrorBit(error);
        if ((logged_ & bit) == 0) {
            logged_ |= bit;
            log->Message("FCHK: %s (0x%04X) after the frame at %.0f ms", GLErrorName(error), error, demoTime);
        }
    }
    CheckStacks(log, demoTime);
    ++frames_;
    if (last_.faulty && faultyFrames_++ == 0)
        firstFault_ = last_;
}

void FrameCheck::CheckStacks(Log* log, float demoTime) {
    FrameFindings& f = last_;
    f.projectionEnd = StackDepth(GL_PROJECTION_STACK_DEPTH);
    f.modelviewEnd = StackDepth(GL_MODELVIEW_STACK_DEPTH);
    const int scene = LastSceneDrawnAt(demoTime);
    // A frame that draws no scene leaves the stacks as it found them.
    f.mostDepth = scene ? 1 + kMost2DLevelsLeftOpen[scene] : f.projectionStart;
    if (f.projectionStart != previousProjection_ || f.modelviewStart != previousModelview_) {
        f.faulty = true;
        if (Once(kBetweenFramesBit))
            log->Message("FCHK: stack depths %i and %i at the start of the frame at %.0f ms, %i and %i after "
                         "the frame before",
                         f.projectionStart, f.modelviewStart, demoTime, previousProjection_,
                         previousModelview_);
    }
    if (f.projectionEnd != f.modelviewEnd) {
        f.faulty = true;
        if (Once(kUnevenBit))
            log->Message(
                "FCHK: projection stack depth %i and modelview stack depth %i after the frame at %.0f ms",
                f.projectionEnd, f.modelviewEnd, demoTime);
    }
    const int deepest = f.projectionEnd > f.modelviewEnd ? f.projectionEnd : f.modelviewEnd;
    if (deepest > f.mostDepth) {
        f.faulty = true;
        if (Once(kTooDeepBit))
            log->Message("FCHK: stack depth %i after the frame at %.0f ms, at most %i", deepest, demoTime,
                         f.mostDepth);
    }
}

bool FrameCheck::Once(unsigned bit) {
    if (logged_ & bit)
        return false;
    logged_ |= bit;
    return true;
}
