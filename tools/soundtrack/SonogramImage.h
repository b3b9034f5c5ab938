// The review picture of the whole track: a log-frequency spectrogram (30 Hz to 20 kHz) with the
// picture cues marked along its top, and under it the momentary loudness curve with the section
// boundaries. Written as PNG by the soundtrack tool.
#pragma once

#include "StereoBuffer.h"

#include <string>

namespace soundtrack {

class SonogramImage {
  public:
    static constexpr int kWidth = 1764; // one column per 50 ms of an 88.2 s track
    static constexpr int kSpectrumHeight = 480;
    static constexpr int kLoudnessHeight = 160;
    static bool Write(const StereoBuffer& audio, int sampleRate, const std::string& path);
};

} // namespace soundtrack
