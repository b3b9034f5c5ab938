// Plays one WAVE sound held in memory, asynchronously, on an SDL audio device of its
// own, and stops it again. Playing a new sound stops the one before. Without an audio
// device the player stays silent and every call is harmless.
//
// The dialogs use it for the credits jingle and the "start-up failed" sound; the sound
// plays on SDL's audio thread while the calling thread goes on. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>

class SoundPlayer {
  public:
    SoundPlayer() = default;
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Starts the RIFF WAVE file in `wave`; false (and silence) when it cannot be decoded
    // or no audio device opens. The bytes are copied: the caller may free them at once.
    bool Play(const unsigned char* wave, size_t size);
    // Stops the sound and closes the device; nothing when nothing plays.
    void Stop();
    bool IsOpen() const { return device_ != 0; }

  private:
    uint32_t device_ = 0;
    bool audioStarted_ = false;
};

// The program's one player for its embedded sounds (one sound at a time, like the
// system's sound call the dialogs were made for).
SoundPlayer& EmbeddedSoundPlayer();
