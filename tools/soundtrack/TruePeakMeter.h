// True-peak estimation by four-times oversampling (windowed-sinc interpolation between samples).
// The limiter of the master stage reads the per-sample peaks; the report and the tests read the
// maximum.
#pragma once

#include "StereoBuffer.h"

#include <vector>

namespace soundtrack {

class TruePeakMeter {
  public:
    // For each sample n: the largest magnitude of either channel at n and at the three
    // interpolated points between n and n + 1.
    static std::vector<float> PeakPerSample(const StereoBuffer& audio);
    // The whole signal's true peak in dBTP.
    static double MaximumDb(const StereoBuffer& audio);
    // The largest plain sample magnitude in dBFS.
    static double SamplePeakDb(const StereoBuffer& audio);
};

} // namespace soundtrack
