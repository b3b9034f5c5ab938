// The whole frame update per frame: clock, input poll, keys, and the frame delta for
// the camera and the animated effects, with every object of the demo in its slot and
// a clock that advances 16 ms per frame.
#include <chrono>
#include <cstdio>

#include "app/Log.h"
#include "effects/fxGLdesignlines.h"
#include "effects/fxGLfader.h"
#include "effects/fxGLscroll.h"
#include "effects/fxGLshake.h"
#include "effects/fxGLwobble.h"
#include "platform/SteppedTime.h"
#include "runtime/Demo.h"
#include "runtime/Clock.h"
#include "scene/CiCamera.h"
#include "scene/DxInput.h"
#include "scenes/DemoState.h"

int main() {
    SetTimeSource(SteppedTimeSource());
    Log log;
    log.enabled = false;
    demo.log = &log;
    objects.input = new DxInput;
    objects.input->Create();
    objects.camera = new CiCamera;
    objects.wobble = new fxGLwobble;
    objects.fader = new fxGLfader;
    objects.designlines = new fxGLdesignlines;
    objects.shake = new fxGLshake;
    objects.scroll1 = new fxGLscroll;
    objects.scroll2 = new fxGLscroll;
    StartClock();
    const int frames = 1000000;
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < frames; ++frame) {
        SetSteppedMicroseconds(SteppedMicroseconds() + 16000);
        Update();
    }
    const std::chrono::duration<double, std::micro> elapsed = std::chrono::steady_clock::now() - start;
    std::printf("Update, %d frames: %.3f us per frame (spinAngle %.1f)\n", frames, elapsed.count() / frames,
                demo.spinAngle);
    delete objects.input;
    SetTimeSource(nullptr);
    return 0;
}
