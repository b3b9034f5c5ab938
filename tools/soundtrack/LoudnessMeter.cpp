// K-weighting is the cascade of a high shelf (+4 dB above ~1.7 kHz) and a high-pass (RLB, ~38 Hz),
// designed from their analogue prototypes for any sample rate; at 48 kHz the coefficients equal
// the tabled ones of the recommendation.
#include "LoudnessMeter.h"

#include <cmath>

namespace soundtrack {

namespace {

// Reduces the audio to a list of block powers once, in the constructor, and every later query
// reads that list alone. Each channel passes through the two filter sections that KWeighting sets
// up, its squares are summed per hop, and four neighbouring hops form one block. Gated averages
// powers, not decibels, and ToLufs converts for the gates and the results.
struct Section2 {
    double b0, b1, b2, a1, a2;
    double z1 = 0.0, z2 = 0.0;
    double Process(double x) {
        double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// Bilinear transform with k as the pre-warped frequency. The shelf passes DC at gain 1 and
// approaches vh, about 1.58, at the top; the high-pass numerator 1, -2, 1 sums to zero and so
// blocks DC.
void KWeighting(int rate, Section2& shelf, Section2& highPass) {
    const double pi = 3.141592653589793;
    double f0 = 1681.974450955533, gain = 3.999843853973347, q = 0.7071752369554196;
    double k = std::tan(pi * f0 / rate);
    double vh = std::pow(10.0, gain / 20.0);
    double vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1.0 + k / q + k * k;
    shelf = {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
             2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
    f0 = 38.13547087602444;
    q = 0.5003270373238773;
    k = std::tan(pi * f0 / rate);
    a0 = 1.0 + k / q + k * k;
    highPass = {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

double ToLufs(double power) {
    return power > 0.0 ? -0.691 + 10.0 * std::log10(power) : LoudnessMeter::kSilent;
}

} // namespace

LoudnessMeter::LoudnessMeter(const StereoBuffer& audio, int sampleRate) {
    size_t frames = audio.Frames();
    size_t hop = static_cast<size_t>(sampleRate * kBlockHop);
    size_t block = hop * 4;
    // Squared K-weighted samples summed per 100 ms hop; a block is four consecutive hops.
    std::vector<double> hopEnergy(frames / hop, 0.0);
    const std::vector<float>* channels[2] = {&audio.left, &audio.right};
    for (const std::vector<float>* channel : channels) {
        // Fresh sections for each channel keep one channel's filter memory out of the other.
        Section2 shelf{}, highPass{};
        KWeighting(sampleRate, shelf, highPass);
        // A tail shorter than one hop is dropped, which keeps i / hop inside hopEnergy.
        for (size_t i = 0; i < hopEnergy.size() * hop; ++i) {
            double y = highPass.Process(shelf.Process((*channel)[i]));
            hopEnergy[i / hop] += y * y;
        }
    }
    // Signals under four hops yield no block, so Gated then returns kSilent.
    for (size_t h = 0; h + 4 <= hopEnergy.size(); ++h)
        blockPower.push_back((hopEnergy[h] + hopEnergy[h + 1] + hopEnergy[h + 2] + hopEnergy[h + 3]) /
                             static_cast<double>(block));
}

double LoudnessMeter::Gated(size_t firstBlock, size_t endBlock) const {
    double sum = 0.0;
    size_t count = 0;
    for (size_t b = firstBlock; b < endBlock; ++b)
        if (ToLufs(blockPower[b]) > -70.0) {
            sum += blockPower[b];
            ++count;
        }
    if (count == 0)
        return kSilent;
    // Block powers 1.0 and 0.01 average 0.505, or -3.66 LUFS, so the gate is -13.66; the second
    // block, at -20.69, drops out and the result is -0.69.
    double relativeGate = ToLufs(sum / count) - 10.0;
    sum = 0.0;
    count = 0;
    for (size_t b = firstBlock; b < endBlock; ++b)
        if (ToLufs(blockPower[b]) > -70.0 && ToLufs(blockPower[b]) > relativeGate) {
            sum += blockPower[b];
            ++count;
        }
    return count ? ToLufs(sum / count) : kSilent;
}

double LoudnessMeter::Integrated() const {
    return Gated(0, blockPower.size());
}

double LoudnessMeter::IntegratedBetween(double from, double to) const {
    // Block b covers [b * hop, b * hop + 0.4 s).
    long first = std::lround(std::ceil(from / kBlockHop - 1e-9));
    // For 1.0 to 2.0 s, first is 10 and end is 17, as block 16 covers 1.6 to 2.0 s. The 1e-9
    // absorbs rounding: 0.3 / 0.1 comes out just below 3.
    long end = std::lround(std::floor((to - 0.4) / kBlockHop + 1e-9)) + 1;
    if (first < 0)
        first = 0;
    if (end > static_cast<long>(blockPower.size()))
        end = static_cast<long>(blockPower.size());
    if (end <= first)
        return kSilent;
    return Gated(static_cast<size_t>(first), static_cast<size_t>(end));
}

std::vector<double> LoudnessMeter::Momentary() const {
    std::vector<double> values;
    for (double p : blockPower)
        values.push_back(ToLufs(p));
    return values;
}

} // namespace soundtrack
