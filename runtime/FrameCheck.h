// The frame check of debug and sanitizer builds: after each Draw of the windowed shell,
// every pending OpenGL error by name and the depth of both matrix stacks against the
// frame's start, each kind of fault logged once per run so a fault that repeats every
// frame does not flood the log.
//
// The shell's message loop owns one and calls Begin before Update and End after Draw,
// on the GL thread. Release builds compile it to nothing (VEMTRA_FRAME_CHECK unset): the
// frame path of a release build never asks the driver for its state. It allocates
// nothing unless it logs.
#pragma once

class Log;

// The name of an OpenGL error code ("GL_STACK_UNDERFLOW", ...).
const char* GLErrorName(unsigned int error);

class FrameCheck {
  public:
    // Remembers both stack depths at the start of the frame.
    void Begin();
    // Logs what is new: errors pending after the frame, a stack deeper or shallower
    // than at its start. demoTime is the frame's demo time in milliseconds.
    void End(Log* log, float demoTime);

    // Set in debug and sanitizer builds.
    static constexpr bool kEnabled =
#ifdef VEMTRA_FRAME_CHECK
        true;
#else
        false;
#endif

  private:
    // Kinds already logged: one bit per error name, one per matrix stack.
    unsigned logged_ = 0;
    int projectionDepth_ = 0;
    int modelviewDepth_ = 0;
};
