// The mix: renders every part of a Score into its bus, applies the buses' filters, levels, kick
// ducking and tremolo, feeds the reverb and echo sends and sums everything to one stereo buffer.
// Called once per render by Soundtrack; the result goes to the Master stage.
#pragma once

#include "Score.h"
#include "StereoBuffer.h"

namespace soundtrack {

class Mixer {
  public:
    static StereoBuffer Mix(const Score& score, size_t frames);
};

} // namespace soundtrack
