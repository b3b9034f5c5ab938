// Writes interleaved 16-bit stereo PCM as a RIFF WAVE file: the review excerpt of the tool.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace soundtrack {

class WavWriter {
  public:
    // Frames [firstFrame, firstFrame + frameCount) of the interleaved stereo samples.
    static bool Write(const std::string& path, const std::vector<int16_t>& interleaved, size_t firstFrame,
                      size_t frameCount, int sampleRate);
};

} // namespace soundtrack
