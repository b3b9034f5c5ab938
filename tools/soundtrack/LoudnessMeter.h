// Loudness after ITU-R BS.1770-4 / EBU R 128: K-weighting, 400 ms blocks with 75 % overlap,
// absolute gate at -70 LUFS and relative gate 10 LU below. The master stage normalises with it,
// the tool reports with it and the tests measure the decoded file with it.
#pragma once

#include "StereoBuffer.h"

#include <vector>

namespace soundtrack {

class LoudnessMeter {
  public:
    LoudnessMeter(const StereoBuffer& audio, int sampleRate);

    // Gated integrated loudness in LUFS over the whole signal; -inf (lowest double) when silent.
    double Integrated() const;
    // The same gating applied to the blocks that lie wholly within [from, to) seconds.
    double IntegratedBetween(double from, double to) const;
    // Momentary loudness (one 400 ms block) every 100 ms, in LUFS; the first block starts at 0.
    std::vector<double> Momentary() const;
    static constexpr double kBlockHop = 0.1;
    static constexpr double kSilent = -200.0;

  private:
    double Gated(size_t firstBlock, size_t endBlock) const;
    std::vector<double> blockPower; // mean square of the K-weighted signal, summed over channels
};

} // namespace soundtrack
