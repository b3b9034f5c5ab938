// The stereo image and the top end of a mix: how far the side signal lies below the mid,
// how alike the two channels are (Pearson correlation of left and right, 1 for mono), the
// same correlation below 150 Hz (where a mix keeps its low end centred), and how much of
// the power lies above 6 kHz. The tool reports these figures, the tests check them.
#pragma once

#include "StereoBuffer.h"

namespace soundtrack {

struct StereoFigures {
    double sideToMidDb = 0.0;    // side power over mid power, dB
    double correlation = 1.0;    // left/right, whole band
    double lowCorrelation = 1.0; // left/right below 150 Hz
    double highShareDb = -100.0; // power above 6 kHz over all power, dB
};

class StereoMeter {
  public:
    // Figures over [from, to) seconds of the audio.
    static StereoFigures Measure(const StereoBuffer& audio, int sampleRate, double from, double to);
};

} // namespace soundtrack
