// SoundPlayer on SDL2: the WAVE file is decoded from memory, queued whole on a device
// opened with the file's own format, and played by SDL's audio thread.
#include "platform/SoundPlayer.h"

#include "platform/AudioSystem.h"

#include <SDL.h>

SoundPlayer::~SoundPlayer() {
    Stop();
}

bool SoundPlayer::Play(const unsigned char* wave, size_t size) {
    Stop();
    if (!wave || size == 0)
        return false;
    if (!StartAudioSystem())
        return false;
    audioStarted_ = true;

    SDL_AudioSpec spec;
    Uint8* samples = nullptr;
    Uint32 length = 0;
    SDL_RWops* stream = SDL_RWFromConstMem(wave, static_cast<int>(size));
    if (!stream || !SDL_LoadWAV_RW(stream, 1, &spec, &samples, &length)) {
        Stop();
        return false;
    }
    spec.callback = nullptr; // queued, not pulled
    device_ = SDL_OpenAudioDevice(nullptr, 0, &spec, nullptr, 0);
    const bool queued = device_ != 0 && SDL_QueueAudio(device_, samples, length) == 0;
    SDL_FreeWAV(samples);
    if (!queued) {
        Stop();
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SoundPlayer::Stop() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    if (audioStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audioStarted_ = false;
    }
}

SoundPlayer& EmbeddedSoundPlayer() {
    static SoundPlayer player;
    return player;
}
