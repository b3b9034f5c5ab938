// The headless shell: the demo on an offscreen context, beside the windowed shell
// (EntryPoint), for the capture tool, the recorder, the benchmarks and the tests. The
// demo's records as at program start, the shell's log, a window record whose device
// context is an EGL pbuffer, the projection the window sets, a stepped clock (the loading
// screen's pauses move it on instead of sleeping) and a fixed random seed; then the real
// Initialize, Update, Draw and DeInitialize, with the frame check around every frame.
// Runs in the current working directory (the run folder with data/).
#pragma once

#include <cstdint>
#include <functional>

#include "app/Log.h"
#include "app/WindowGL.h"
#include "platform/OffscreenContext.h"
#include "runtime/FrameCheck.h"

class OffscreenDemo {
  public:
    // Creates the context, resets the demo's records, starts the log ("VemtraLog.txt")
    // and installs the clock.
    bool Open(int width, int height, unsigned seed, ColourBuffer colour = ColourBuffer::Rgb);
    ~OffscreenDemo();

    // Called with the swap's number (1 = the first picture of start-up) before each swap
    // made during start-up, with the finished picture in the back buffer.
    std::function<void(int)> onStartupSwap;

    // The real start-up; its answer.
    int Start();
    // One frame at demo time `ms` (milliseconds after the music started), checked by the
    // frame check; the picture is in the back buffer until Swap. False once the demo has
    // asked to end.
    bool Frame(double ms);
    void Swap();
    // DeInitialize and the end of the log.
    void Stop();

    int width() const { return width_; }
    int height() const { return height_; }
    const char* error() const { return context_.error(); }
    // What the frame check found: in the last frame and in all frames so far.
    const FrameCheck& frameCheck() const { return frameCheck_; }

  private:
    OffscreenContext context_;
    Log log_;
    WindowClassInfo classInfo_;
    WindowGL window_;
    FrameCheck frameCheck_{true};
    int64_t clockStart_ = 0; // the stepped clock's reading at demo time 0
    int width_ = 0;
    int height_ = 0;
    int swaps_ = 0;
    bool started_ = false;
    bool stopped_ = false;
};
