// SDL loads the ALSA library itself when its audio starts; the library prints every
// failed probe to standard error through a handler that can be replaced. Loading the
// library first (it stays loaded, so SDL gets the same copy) and replacing the handler
// keeps the terminal quiet. Without the library nothing needs silencing.
#include "platform/AudioSystem.h"

#include <SDL.h>
#include <dlfcn.h>

namespace {

// The library's error handler type: file, line, function, error code, printf format.
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsa() {
    static bool done = false;
    if (done)
        return;
    done = true;
    void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!library)
        return;
    if (auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(library, "snd_lib_error_set_handler")))
        set(IgnoreAlsaError);
    // The handle is kept: unloading the library would drop the handler again.
}

} // namespace

bool StartAudioSystem() {
    SilenceAlsa();
    return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}
