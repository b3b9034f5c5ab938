// Fuzz target: the settings file reader. Any content of "Vemtra.cfg" must turn into
// dialog controls and settings the demo can run with: a resolution from the list, the
// "Desktop" entry included (so a window is never of size 0), a mixing rate from its
// list, at most one interpolation.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "app/ConfigFile.h"
#include "app/Log.h"
#include "tests/fuzz/FuzzScratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EnterFuzzScratch();
    WriteFuzzFile(kConfigFileName, data, size);
    Log log;
    log.enabled = false;
    ConfigDialogState state = LoadDialogState(&log);
    state.screen = DisplayRect{0, 0, 1920, 1080}; // the dialog's screen, for the "Desktop" entry
    if (state.resolution < 0 || state.resolution >= kResolutionListCount || state.mixRate < 0 ||
        state.mixRate >= kMixRateCount ||
        state.noInterpolation + state.linearInterpolation + state.splineInterpolation > 1)
        std::abort();
    Configuration settings;
    const ConfigFileRecord record = ApplyDialogState(state, settings);
    if (settings.width <= 0 || settings.height <= 0 || (settings.bpp != 16 && settings.bpp != 32) ||
        record.resolution != state.resolution)
        std::abort();
    return 0;
}
