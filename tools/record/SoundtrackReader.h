// The soundtrack as the demo plays it: libmpg123 with the player's settings (44100 Hz,
// stereo, signed 16-bit, the encoder's delay and padding removed), so sample 0 is what
// the audio device gets first, at demo time 0. Read in order from any start sample;
// past the end of the file it gives silence. Used by the encoder thread only.
#pragma once

#include <cstdint>
#include <string>

class SoundtrackReader {
  public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;

    ~SoundtrackReader();
    // Opens the file and skips to stereo sample `start`; false with a reason otherwise.
    bool Open(const std::string& path, int64_t start, std::string& error);
    // Fills `frames` stereo frames of interleaved samples.
    void Read(int16_t* out, int64_t frames);

  private:
    void* decoder_ = nullptr; // mpg123_handle
    bool ended_ = false;
};
