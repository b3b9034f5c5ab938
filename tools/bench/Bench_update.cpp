// The whole frame update per frame: clock, input poll, keys, and the frame delta for
// the camera and the animated effects, with every object of the demo made by the real
// start-up (the headless shell) and a clock that advances 16 ms per frame. Only the
// update runs in the timed loop; nothing is drawn.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/shell/OffscreenDemo.h"
#include "platform/SteppedTime.h"
#include "runtime/Demo.h"
#include "scenes/DemoState.h"

int main(int argc, char** argv) {
    const std::string runDir = argc > 1 ? argv[1] : VEMTRA_RUN_DIR;
    if (chdir(runDir.c_str()) != 0) {
        std::fprintf(stderr, "no run folder %s\n", runDir.c_str());
        return 1;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1); // the music plays to no device
    OffscreenDemo run;
    if (!run.Open(320, 240, 2024)) {
        std::fprintf(stderr, "no offscreen context: %s\n", run.error());
        return 1;
    }
    if (!run.Start()) {
        std::fprintf(stderr, "start-up failed (see VemtraLog.txt)\n");
        return 1;
    }
    const int frames = 1000000;
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < frames; ++frame) {
        SetSteppedMicroseconds(SteppedMicroseconds() + 16000);
        Update();
    }
    const std::chrono::duration<double, std::micro> elapsed = std::chrono::steady_clock::now() - start;
    std::printf("Update, %d frames: %.3f us per frame (spinAngle %.1f)\n", frames, elapsed.count() / frames,
                demo.spinAngle);
    run.Stop();
    return 0;
}
