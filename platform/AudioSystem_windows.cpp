// SDL's audio on Windows (WASAPI, or the older waveform audio): nothing to quieten.
#include "platform/AudioSystem.h"

#include <SDL.h>

bool StartAudioSystem() {
    return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}
