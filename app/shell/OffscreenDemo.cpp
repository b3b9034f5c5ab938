// OffscreenDemo: the shell's part of a run (log, window record, projection, message
// loop order Update, Draw, swap) without a window or dialogs.
#include "app/shell/OffscreenDemo.h"

#include <cstdlib>

#include "app/ShellState.h"
#include "app/shell/ProgramVersion.h"
#include "platform/DemoRandom.h"
#include "platform/SteppedTime.h"
#include "runtime/Demo.h"
#include "scenes/DemoClock.h"

namespace {

// The stepped clock's reading when start-up begins; the loading screen's pauses move it
// on, and start-up starts the demo's clock where they leave it.
constexpr int64_t kStartupBegins = 1000000;

} // namespace

bool OffscreenDemo::Open(int width, int height, unsigned seed, ColourBuffer colour) {
    width_ = width;
    height_ = height;
    ResetDemoRecords();
    if (!context_.Create(width, height, colour))
        return false;
    std::srand(seed);
    FixDemoRandomSeed(seed); // the effects seed the demo's generator from the clock

    SetSteppedMicroseconds(kStartupBegins);
    clockStart_ = kStartupBegins;
    SetSteppedCounterAvailable(true);
    SetTimeSource(SteppedTimeSource());

    log_.version = kLogVersion;
    log_.Start();
    shell.log = &log_;
    classInfo_.className = "OpenGL";
    window_.classInfo = &classInfo_;
    window_.title = "Vemtra";
    window_.hDC = &context_;
    window_.hRC = &context_;
    window_.width = width;
    window_.height = height;
    window_.bpp = 32;
    window_.visible = 1;
    Reshape(width, height);
    context_.onSwap = [this] {
        ++swaps_;
        if (!started_ && onStartupSwap)
            onStartupSwap(swaps_);
    };
    return true;
}

OffscreenDemo::~OffscreenDemo() {
    Stop();
    SetTimeSource(nullptr);
    UnfixDemoRandomSeed();
    shell.log = nullptr;
}

int OffscreenDemo::Start() {
    log_.Message("MWND: Try to Initialize");
    const int result =
        Initialize(&classInfo_, &window_, &log_, width_, height_, 0, 0, false, false, false, false);
    log_.Message(result ? "MWND: Success to Initialize" : "MWND: Failed to Initialize");
    clockStart_ = SteppedMicroseconds(); // StartClock is start-up's last reading
    started_ = true;
    shell.keepRunning = 1;
    return result;
}

bool OffscreenDemo::Frame(double ms) {
    SetSteppedMicroseconds(clockStart_ + static_cast<int64_t>(ms * 1000.0 + 0.5));
    frameCheck_.Begin();
    Update();
    Draw();
    frameCheck_.End(&log_, demoClock.demoTime);
    return shell.keepRunning == 1;
}

void OffscreenDemo::Swap() {
    SwapSurfaceBuffers(window_.hDC);
}

void OffscreenDemo::Stop() {
    if (!started_ || stopped_ || !context_.MakeCurrent())
        return;
    stopped_ = true;
    DeInitialize();
    log_.End();
}
