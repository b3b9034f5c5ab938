/*
 * Measures stereo width, channel likeness and treble share in one pass over a time range. Each
 * sample pair adds to running power sums, both directly and after passing through low and high
 * filters that keep separate state per channel. Only at the end are the sums turned into ratios,
 * so the figures do not depend on overall level, and silence yields fixed fallback values.
 */
#include "StereoMeter.h"

#include "Filter.h"

#include <algorithm>
#include <cmath>

namespace soundtrack {

namespace {

// Takes a ratio of powers, hence 10 rather than 20; zero gives -100 instead of minus infinity.
double Db(double ratio) {
    return ratio > 0.0 ? 10.0 * std::log10(ratio) : -100.0;
}

// The means are not subtracted, so a constant offset would count as likeness. A silent channel
// gives 1, the same as mono.
double Correlation(double lr, double ll, double rr) {
    return ll > 0.0 && rr > 0.0 ? lr / std::sqrt(ll * rr) : 1.0;
}

} // namespace

StereoFigures StereoMeter::Measure(const StereoBuffer& audio, int sampleRate, double from, double to) {
    const size_t first = static_cast<size_t>(std::max(0.0, from) * sampleRate);
    const size_t end = std::min(audio.Frames(), static_cast<size_t>(std::max(0.0, to) * sampleRate));
    // Two cascaded second-order sections each way: 24 dB an octave off the band's edge.
    Biquad lowL[2], lowR[2], highL[2], highR[2];
    for (int k = 0; k < 2; ++k) {
        lowL[k].LowPass(150.0, 0.707, sampleRate);
        lowR[k].LowPass(150.0, 0.707, sampleRate);
        highL[k].HighPass(6000.0, 0.707, sampleRate);
        highR[k].HighPass(6000.0, 0.707, sampleRate);
    }
    double mid = 0, side = 0, lr = 0, ll = 0, rr = 0, lowLr = 0, lowLl = 0, lowRr = 0, high = 0;
    for (size_t i = first; i < end; ++i) {
        const double l = audio.left[i], r = audio.right[i];
        // Mid is (l + r) / 2 and side (l - r) / 2, hence the 0.25 once squared. For l = 1 and r =
        // 0.5 the powers are 0.5625 and 0.0625, about -9.5 dB.
        mid += (l + r) * (l + r) * 0.25;
        side += (l - r) * (l - r) * 0.25;
        lr += l * r;
        ll += l * l;
        rr += r * r;
        double bl = l, br = r, hl = l, hr = r;
        for (int k = 0; k < 2; ++k) {
            bl = lowL[k].Process(bl);
            br = lowR[k].Process(br);
            hl = highL[k].Process(hl);
            hr = highR[k].Process(hr);
        }
        lowLr += bl * br;
        lowLl += bl * bl;
        lowRr += br * br;
        high += hl * hl + hr * hr;
    }
    StereoFigures f;
    f.sideToMidDb = mid > 0.0 ? Db(side / mid) : -100.0;
    f.correlation = Correlation(lr, ll, rr);
    f.lowCorrelation = Correlation(lowLr, lowLl, lowRr);
    f.highShareDb = ll + rr > 0.0 ? Db(high / (ll + rr)) : -100.0;
    return f;
}

} // namespace soundtrack
