// The master stage: centres the low end and widens the stereo image above it, removes DC and
// rumble, lifts the top end, applies the closing fade, brings the mix to the target
// loudness under a true-peak ceiling with a look-ahead limiter, and quantises to 16-bit PCM with
// dither. Called once per render by Soundtrack.
#pragma once

#include "Score.h"
#include "StereoBuffer.h"

#include <cstdint>
#include <vector>

namespace soundtrack {

struct MasterSettings {
    double targetLufs = -13.5;
    double ceilingDbtp = -2.0;       // leaves room for the overshoot of MP3 encoding
    double imageCrossoverHz = 160.0; // below: mono; above: the side widened by imageWidth
    double imageWidth = 2.2;
    double airHz = 7000.0; // the top end's shelf
    double airDb = 3.0;
};

struct MasterReport {
    double gainDb = 0.0;         // static gain applied before the limiter
    double maxReductionDb = 0.0; // deepest limiter gain reduction
    double loudnessLufs = 0.0;   // integrated loudness of the result
    double truePeakDbtp = 0.0;   // of the result
};

class Master {
  public:
    // Processes `mix` in place; returns what it did.
    static MasterReport Process(StereoBuffer& mix, const Automation& fade, const MasterSettings& settings);
    // Interleaved 16-bit samples with triangular dither; exact silence stays exact silence.
    static std::vector<int16_t> Quantise(const StereoBuffer& audio);

  private:
    static void ShapeImage(StereoBuffer& mix, double crossoverHz, double width);
    static double Limit(StereoBuffer& audio, double ceilingLinear);
};

} // namespace soundtrack
