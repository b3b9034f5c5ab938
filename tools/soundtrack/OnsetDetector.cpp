// A frame's time is its centre: for a sound that starts and then sustains or decays, the flux
// peaks when the start crosses the middle of the Hann window.
#include "OnsetDetector.h"

#include "Fft.h"

#include <algorithm>
#include <cmath>

namespace soundtrack {

// Averages the two channels, so a sound in only one of them counts at half its amplitude.
OnsetDetector::OnsetDetector(const StereoBuffer& audio, int sampleRate)
    : mono(audio.Frames()), rate(sampleRate) {
    for (size_t i = 0; i < mono.size(); ++i)
        mono[i] = 0.5f * (audio.left[i] + audio.right[i]);
}

// Each flux value needs two frames: the first frame only fills `previous`, so n frames give n - 1
// values.
std::vector<double> OnsetDetector::FluxBetween(double from, double to, double& firstTime) const {
    long firstCentre = std::lround(from * rate);
    long start = std::max(0L, firstCentre - static_cast<long>(kFrameSize / 2));
    // Signed on purpose: audio shorter than a frame makes this negative, the loop never runs and
    // the flux stays empty.
    long end =
        std::min(static_cast<long>(mono.size()) - static_cast<long>(kFrameSize), std::lround(to * rate));
    std::vector<double> flux;
    std::vector<double> previous, current;
    // The first value belongs to the second frame. With start 0 at 44100 Hz that is (64 + 256) /
    // 44100, about 7.3 ms.
    firstTime = (start + kHop + kFrameSize / 2.0) / rate;
    for (long s = start; s <= end; s += kHop) {
        Fft::HannMagnitudes(&mono[s], kFrameSize, current);
        // Log compression lets quiet rises count beside loud ones; log1p keeps silence at 0
        // instead of minus infinity.
        for (double& m : current)
            m = std::log1p(1000.0 * m);
        if (!previous.empty()) {
            double sum = 0.0;
            // Falling bins add nothing, so a decay is not taken for an onset. Bin 0, the constant
            // offset, is left out.
            for (size_t k = 1; k < current.size(); ++k)
                sum += std::max(0.0, current[k] - previous[k]);
            flux.push_back(sum);
        }
        previous.swap(current);
    }
    return flux;
}

Onset OnsetDetector::Near(double time, double window) const {
    const double context = 1.0;
    double firstTime = 0.0;
    std::vector<double> flux = FluxBetween(time - context, time + context, firstTime);
    Onset best{time, 0.0, 0.0};
    if (flux.empty())
        return best;
    double hopSeconds = static_cast<double>(kHop) / rate;
    for (size_t i = 0; i < flux.size(); ++i) {
        double t = firstTime + i * hopSeconds;
        // The strict comparison keeps the earliest of equal peaks; if nothing rises, the asked
        // time and strength 0 stay.
        if (std::fabs(t - time) <= window && flux[i] > best.strength) {
            best.strength = flux[i];
            best.time = t;
        }
    }
    std::vector<double> sorted = flux;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    double median = sorted[sorted.size() / 2];
    // A median of 0, as in mostly silent surroundings, gives prominence 0 even when the strength
    // is high.
    best.prominence = median > 0.0 ? best.strength / median : 0.0;
    return best;
}

} // namespace soundtrack
