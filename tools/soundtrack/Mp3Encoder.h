// Writes 44100 Hz stereo 16-bit PCM as a constant-bit-rate MP3 with LAME, including the Info
// tag that carries the encoder delay and padding, so decoders can play it gapless and in sync.
// Called by the soundtrack tool.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace soundtrack {

class Mp3Encoder {
  public:
    static constexpr int kBitRate = 256; // kbit/s
    // Returns false (with a reason in `error`) when the file cannot be written.
    static bool Encode(const std::vector<int16_t>& interleaved, const std::string& path, std::string& error);
};

} // namespace soundtrack
