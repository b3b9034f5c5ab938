// The whole soundtrack from score to mastered PCM: the one entry point of the synthesiser
// library, used by the soundtrack tool and by the tests. Deterministic: every call renders the
// same samples.
#pragma once

#include "Master.h"
#include "StereoBuffer.h"

#include <cstdint>
#include <vector>

namespace soundtrack {

struct RenderedTrack {
    StereoBuffer audio;       // mastered, float
    std::vector<int16_t> pcm; // the same, interleaved 16-bit, as it is encoded
    MasterReport master;
};

class Soundtrack {
  public:
    static RenderedTrack Render();
};

// Interleaved 16-bit stereo back to float channels (for analysis of decoded audio).
StereoBuffer FromInterleaved(const std::vector<int16_t>& pcm);

} // namespace soundtrack
