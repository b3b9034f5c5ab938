// Onset detection by spectral flux: the summed rise of log magnitudes between consecutive short
// frames. Used by the tool's report and the tests to check that each picture cue is heard.
#pragma once

#include "StereoBuffer.h"

#include <vector>

namespace soundtrack {

struct Onset {
    double time;       // s, where the strongest rise near the cue is
    double strength;   // spectral flux there
    double prominence; // strength over the median flux of the surrounding two seconds
};

class OnsetDetector {
  public:
    OnsetDetector(const StereoBuffer& audio, int sampleRate);
    // The strongest rise within +-window seconds of `time`.
    Onset Near(double time, double window) const;
    static constexpr size_t kFrameSize = 512;
    static constexpr size_t kHop = 64;

  private:
    std::vector<double> FluxBetween(double from, double to, double& firstTime) const;
    std::vector<float> mono;
    int rate;
};

} // namespace soundtrack
