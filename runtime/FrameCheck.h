// The frame check: around each frame, every pending OpenGL error by name and the depth of
// both matrix stacks against the rule of the 2D levels. A frame may leave open the levels
// that the scene it drew last leaves by design (kMost2DLevelsLeftOpen, scenes/SceneCommon.h),
// which the next frame's scene closes first; the two stacks always stand at the same
// depth, and nothing between two frames moves them. Each kind of fault is logged once
// per run, so a fault that repeats every frame does not flood the log; every frame's
// findings stay readable for the tests.
//
// The windowed shell's message loop owns one that runs in debug and sanitizer builds
// only (kEnabled): the frame path of a release build never asks the driver for its
// state. The headless shell (OffscreenDemo) runs one around every frame it draws.
// Begin before Update, End after Draw, on the GL thread. It allocates nothing.
#pragma once

class Log;

// The name of an OpenGL error code ("GL_STACK_UNDERFLOW", ...).
const char* GLErrorName(unsigned int error);

// What the check saw in one frame.
struct FrameFindings {
    float demoTime = 0.0f;
    unsigned glError = 0;    // the first OpenGL error pending after the frame, 0 for none
    int projectionStart = 1; // the stack depths at the frame's start and end
    int modelviewStart = 1;
    int projectionEnd = 1;
    int modelviewEnd = 1;
    int mostDepth = 1;   // the deepest the rule lets the stacks end at
    bool faulty = false; // an error, or the stacks against the rule
};

class FrameCheck {
  public:
    // Set in debug and sanitizer builds: whether the windowed shell checks its frames.
    static constexpr bool kEnabled =
#ifdef VEMTRA_FRAME_CHECK
        true;
#else
        false;
#endif

    // A check that does nothing unless `on`.
    explicit FrameCheck(bool on = kEnabled) : on_(on) {}

    // Remembers both stack depths at the start of the frame.
    void Begin();
    // Reads the errors and the depths after the frame at demoTime (milliseconds) and
    // logs what is new.
    void End(Log* log, float demoTime);

    const FrameFindings& last() const {
        return last_;
    }
    long framesChecked() const {
        return frames_;
    }
    long faultyFrames() const {
        return faultyFrames_;
    }
    // The first faulty frame's findings (meaningful while faultyFrames() > 0).
    const FrameFindings& firstFault() const {
        return firstFault_;
    }

  private:
    void CheckStacks(Log* log, float demoTime);
    // True the first time a kind of fault is seen.
    bool Once(unsigned bit);

    bool on_;
    // Kinds already logged: one bit per error name, one per kind of stack fault.
    unsigned logged_ = 0;
    FrameFindings last_;
    FrameFindings firstFault_;
    int previousProjection_ = 1; // the depths the frame before ended at
    int previousModelview_ = 1;
    long frames_ = 0;
    long faultyFrames_ = 0;
};
