// The comparison of a recording with the soundtrack (see SoundComparison.h).
#include "tests/e2e/SoundComparison.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

constexpr long kSearchFrames = kSoundRate / 20;     // 50 ms either side of the offset
constexpr long kOnsetLevel = 256;                   // a sample this loud starts the music
constexpr long kAlignFrames = 4096;                 // frames compared to place the start
constexpr long kAlignSearchFrames = kSoundRate / 5; // 200 ms either side of the onset guess

long Frames(const std::vector<int16_t>& pcm) {
    return static_cast<long>(pcm.size() / 2);
}

// The first frame with a sample at least `level` loud, or -1.
long FirstLoudFrame(const std::vector<int16_t>& pcm, long level) {
    for (size_t i = 0; i < pcm.size(); ++i)
        if (std::labs(pcm[i]) >= level)
            return static_cast<long>(i / 2);
    return -1;
}

// Sum of squared differences of `frames` frames of a at `from` and b at `from + lag`;
// infinite where b does not hold them.
double Difference(const std::vector<int16_t>& a, const std::vector<int16_t>& b, long from, long frames,
                  long lag) {
    const long at = from + lag;
    if (at < 0 || at + frames > Frames(b) || from + frames > Frames(a))
        return std::numeric_limits<double>::infinity();
    double sum = 0;
    for (long i = 2 * from, j = 2 * at, end = 2 * (from + frames); i < end; ++i, ++j) {
        const double d = static_cast<double>(a[i]) - b[j];
        sum += d * d;
    }
    return sum;
}

double Energy(const std::vector<int16_t>& a, long from, long frames) {
    double sum = 0;
    for (long i = 2 * from, end = 2 * (from + frames); i < end; ++i)
        sum += static_cast<double>(a[i]) * a[i];
    return sum;
}

// The lag in [low, high] with the smallest difference over the window.
long BestLag(const std::vector<int16_t>& a, const std::vector<int16_t>& b, long from, long frames, long low,
             long high, double& best) {
    long bestLag = low;
    best = std::numeric_limits<double>::infinity();
    for (long lag = low; lag <= high; ++lag) {
        const double d = Difference(a, b, from, frames, lag);
        if (d < best) {
            best = d;
            bestLag = lag;
        }
    }
    return bestLag;
}

bool Matches(double difference, double energy, long frames) {
    const double samples = 2.0 * frames;
    const double allowed = 0.01 * std::sqrt(energy / samples) + 2.0;
    return std::sqrt(difference / samples) <= allowed;
}

} // namespace

double SoundComparison::OffsetMs() const {
    return 1000.0 * offset / kSoundRate;
}

double SoundComparison::DriftMs() const {
    return 1000.0 * (maxLag - minLag) / kSoundRate;
}

SoundComparison CompareWithSoundtrack(const std::vector<int16_t>& soundtrack,
                                      const std::vector<int16_t>& recording, double playedMs) {
    SoundComparison result;
    const long onset = FirstLoudFrame(soundtrack, kOnsetLevel);
    const long heard = FirstLoudFrame(recording, kOnsetLevel);
    if (onset < 0 || heard < 0)
        return result;
    // The first loud sound heard is the soundtrack's, give or take a quiet start.
    double best = 0;
    const long guess = heard - onset;
    result.offset = BestLag(soundtrack, recording, onset, kAlignFrames, guess - kAlignSearchFrames,
                            guess + kAlignSearchFrames, best);
    if (!Matches(best, Energy(soundtrack, onset, kAlignFrames), kAlignFrames))
        return result;
    result.found = true;
    result.minLag = result.maxLag = result.offset;

    const long played = std::min(Frames(soundtrack), static_cast<long>(playedMs * kSoundRate / 1000.0));
    long lag = result.offset;
    for (long from = 0; from + kSoundWindowFrames <= played; from += kSoundWindowFrames) {
        ++result.windows;
        const double energy = Energy(soundtrack, from, kSoundWindowFrames);
        double difference = Difference(soundtrack, recording, from, kSoundWindowFrames, lag);
        if (!Matches(difference, energy, kSoundWindowFrames)) {
            lag = BestLag(soundtrack, recording, from, kSoundWindowFrames, result.offset - kSearchFrames,
                          result.offset + kSearchFrames, difference);
            if (!Matches(difference, energy, kSoundWindowFrames)) {
                if (result.missing++ == 0)
                    result.firstMissingMs = 1000.0 * from / kSoundRate;
                lag = result.offset;
                continue;
            }
        }
        // A quiet window matches at any lag near a quiet one: only sound places it.
        if (energy / (2.0 * kSoundWindowFrames) >= static_cast<double>(kOnsetLevel) * kOnsetLevel) {
            result.minLag = std::min(result.minLag, lag);
            result.maxLag = std::max(result.maxLag, lag);
        }
    }
    return result;
}
