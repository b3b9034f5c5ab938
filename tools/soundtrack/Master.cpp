// The limiter computes, for each sample, the gain that keeps the oversampled peak under the
// ceiling, takes the minimum over a 3 ms look-ahead, smooths it with a 3 ms moving average (so
// the gain is already down when the peak arrives) and lets it recover over 80 ms.
#include "Master.h"

#include "Filter.h"
#include "LoudnessMeter.h"
#include "Random.h"
#include "Timeline.h"
#include "TruePeakMeter.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace soundtrack {

namespace {

double FromDb(double db) {
    return std::pow(10.0, db / 20.0);
}

void Scale(StereoBuffer& audio, double gain) {
    for (size_t i = 0; i < audio.Frames(); ++i) {
        audio.left[i] = static_cast<float>(audio.left[i] * gain);
        audio.right[i] = static_cast<float>(audio.right[i] * gain);
    }
}

} // namespace

double Master::Limit(StereoBuffer& audio, double ceilingLinear) {
    const size_t frames = audio.Frames();
    const size_t lookAhead = static_cast<size_t>(0.003 * kSampleRate);
    std::vector<float> peaks = TruePeakMeter::PeakPerSample(audio);
    std::vector<float> wanted(frames);
    for (size_t i = 0; i < frames; ++i)
        wanted[i] = peaks[i] > ceilingLinear ? static_cast<float>(ceilingLinear / peaks[i]) : 1.0f;

    // Sliding minimum over [i, i + lookAhead).
    std::vector<float> minimum(frames);
    std::deque<size_t> window;
    for (size_t j = 0; j < frames + lookAhead - 1; ++j) {
        if (j < frames) {
            while (!window.empty() && wanted[window.back()] >= wanted[j])
                window.pop_back();
            window.push_back(j);
        }
        if (j + 1 >= lookAhead) {
            size_t i = j + 1 - lookAhead; // the window [i, j] always holds frames - 1 or later
            while (window.front() < i)
                window.pop_front();
            minimum[i] = wanted[window.front()];
        }
    }

    const double release = 1.0 - std::exp(-1.0 / (0.08 * kSampleRate));
    double runningSum = 0.0;
    double gain = 1.0;
    double deepest = 1.0;
    for (size_t i = 0; i < frames; ++i) {
        runningSum += minimum[i];
        if (i >= lookAhead)
            runningSum -= minimum[i - lookAhead];
        double average = runningSum / static_cast<double>(std::min(i + 1, lookAhead));
        // Before the window fills, average over what there is but never above the minimum.
        if (i + 1 < lookAhead)
            average = std::min(average, static_cast<double>(minimum[i]));
        gain = average < gain ? average : gain + (average - gain) * release;
        deepest = std::min(deepest, gain);
        audio.left[i] = static_cast<float>(audio.left[i] * gain);
        audio.right[i] = static_cast<float>(audio.right[i] * gain);
    }
    return 20.0 * std::log10(deepest);
}

// The stereo image: below the crossover the side signal is taken out, so the kick and the
// bass sit in the middle; above it the side is widened, so the pads, hats, arpeggio and the
// reverb spread across the field.
void Master::ShapeImage(StereoBuffer& mix, double crossoverHz, double width) {
    Biquad sideHigh[2];
    for (Biquad& b : sideHigh)
        b.HighPass(crossoverHz, 0.707, kSampleRate);
    for (size_t i = 0; i < mix.Frames(); ++i) {
        double mid = 0.5 * (mix.left[i] + mix.right[i]);
        double side = 0.5 * (mix.left[i] - mix.right[i]);
        side = sideHigh[1].Process(sideHigh[0].Process(side)) * width;
        mix.left[i] = static_cast<float>(mid + side);
        mix.right[i] = static_cast<float>(mid - side);
    }
}

MasterReport Master::Process(StereoBuffer& mix, const Automation& fade, const MasterSettings& settings) {
    MasterReport report;
    ShapeImage(mix, settings.imageCrossoverHz, settings.imageWidth);
    Biquad rumbleLeft, rumbleRight, airLeft, airRight;
    rumbleLeft.HighPass(28.0, 0.707, kSampleRate);
    rumbleRight.HighPass(28.0, 0.707, kSampleRate);
    airLeft.HighShelf(settings.airHz, settings.airDb, kSampleRate);
    airRight.HighShelf(settings.airHz, settings.airDb, kSampleRate);
    for (size_t i = 0; i < mix.Frames(); ++i) {
        double g = fade.At(static_cast<double>(i) / kSampleRate);
        mix.left[i] = static_cast<float>(airLeft.Process(rumbleLeft.Process(mix.left[i])) * g);
        mix.right[i] = static_cast<float>(airRight.Process(rumbleRight.Process(mix.right[i])) * g);
    }

    // The limiter lowers the loudness a little; two rounds of measure, scale and limit converge.
    const double ceiling = FromDb(settings.ceilingDbtp);
    StereoBuffer source = mix;
    double totalGainDb = 0.0;
    for (int round = 0; round < 2; ++round) {
        double measured = LoudnessMeter(round == 0 ? source : mix, kSampleRate).Integrated();
        totalGainDb += settings.targetLufs - measured;
        mix = source;
        Scale(mix, FromDb(totalGainDb));
        report.maxReductionDb = Limit(mix, ceiling);
    }
    // The smoothed gain can let a peak pass by a hair; trim the rest statically.
    double peak = TruePeakMeter::MaximumDb(mix);
    if (peak > settings.ceilingDbtp) {
        Scale(mix, FromDb(settings.ceilingDbtp - peak));
        totalGainDb += settings.ceilingDbtp - peak;
        peak = settings.ceilingDbtp;
    }
    report.gainDb = totalGainDb;
    report.loudnessLufs = LoudnessMeter(mix, kSampleRate).Integrated();
    report.truePeakDbtp = peak;
    return report;
}

std::vector<int16_t> Master::Quantise(const StereoBuffer& audio) {
    std::vector<int16_t> pcm(audio.Frames() * 2);
    Random dither(2024);
    for (size_t i = 0; i < audio.Frames(); ++i) {
        const float values[2] = {audio.left[i], audio.right[i]};
        for (int c = 0; c < 2; ++c) {
            double noise = 0.5 * (dither.Bipolar() + dither.Bipolar()); // triangular, +-1 LSB
            double scaled = values[c] == 0.0f ? 0.0 : values[c] * 32767.0 + noise;
            pcm[i * 2 + c] = static_cast<int16_t>(std::clamp(std::lround(scaled), -32767L, 32767L));
        }
    }
    return pcm;
}

} // namespace soundtrack
