// Reverb and echo of the mix. Both are linear and time-invariant, run once over the whole send
// bus after all instruments have rendered.
#include "Reverb.h"

#include "Filter.h"
#include "Timeline.h"

#include <cmath>
#include <vector>

namespace soundtrack {

namespace {
constexpr int kLines = 8;
// Delay lengths in samples. All are primes, so no two share a factor and their repeats seldom fall
// on the same sample.
constexpr size_t kLengths[kLines] = {1493, 1877, 2179, 2503, 2797, 3089, 3407, 3727};
} // namespace

Reverb::Reverb(double decaySeconds, double dampingHz, double preDelaySeconds)
    : decay(decaySeconds), damping(dampingHz), preDelay(preDelaySeconds) {}

// All delay and filter state is local, so each call starts from silence. The buffer keeps its
// length, so a tail that runs past its end is cut off.
void Reverb::Process(StereoBuffer& buffer) const {
    std::vector<float> lines[kLines];
    size_t positions[kLines] = {};
    double gains[kLines];
    OnePole dampers[kLines];
    for (int k = 0; k < kLines; ++k) {
        lines[k].assign(kLengths[k], 0.0f);
        // Spreads the 60 dB fall over the trips round the loop, so long lines lose more per trip
        // and all decay at one rate. With 2 s at 44100 Hz, 1493 samples give 10^(-0.0508), about
        // 0.89, and 3727 give about 0.75. The decay must be above zero.
        gains[k] = std::pow(10.0, -3.0 * kLengths[k] / (decay * kSampleRate));
        dampers[k].SetCutoff(damping, kSampleRate);
    }
    // The extra sample keeps the ring from being empty, which would make the modulo below divide
    // by zero.
    size_t pre = static_cast<size_t>(preDelay * kSampleRate) + 1;
    std::vector<float> preLeft(pre, 0.0f), preRight(pre, 0.0f);
    size_t prePosition = 0;
    OnePole inputHighPass[2];
    inputHighPass[0].SetCutoff(180.0, kSampleRate);
    inputHighPass[1].SetCutoff(180.0, kSampleRate);

    for (size_t i = 0; i < buffer.Frames(); ++i) {
        // Reading the slot before overwriting it is what delays the input by `pre` samples.
        double inLeft = preLeft[prePosition];
        double inRight = preRight[prePosition];
        preLeft[prePosition] = static_cast<float>(inputHighPass[0].High(buffer.left[i]));
        preRight[prePosition] = static_cast<float>(inputHighPass[1].High(buffer.right[i]));
        prePosition = (prePosition + 1) % pre;

        // All eight outputs are read before any line is written, because every line's feedback
        // depends on all of them.
        double outputs[kLines];
        for (int k = 0; k < kLines; ++k)
            outputs[k] = lines[k][positions[k]];
        // Fast Walsh-Hadamard transform: an orthogonal, energy-preserving mix of the eight lines.
        double mixed[kLines];
        for (int k = 0; k < kLines; ++k)
            mixed[k] = outputs[k];
        for (int span = 1; span < kLines; span *= 2)
            for (int a = 0; a < kLines; a += 2 * span)
                for (int b = a; b < a + span; ++b) {
                    double x = mixed[b], y = mixed[b + span];
                    mixed[b] = x + y;
                    mixed[b + span] = x - y;
                }
        // The three add-and-subtract rounds scale the energy by eight; without this factor the
        // loop would gain level on each trip instead of decaying.
        const double norm = 1.0 / std::sqrt(static_cast<double>(kLines));
        for (int k = 0; k < kLines; ++k) {
            double input = (k % 2 == 0 ? inLeft : inRight) * (k < 4 ? 0.5 : -0.5);
            // The low-pass sits inside the loop, so highs lose more on every trip. The input joins
            // after it and leaves its line undamped the first time.
            double fed = dampers[k].Low(mixed[k] * norm * gains[k]) + input;
            lines[k][positions[k]] = static_cast<float>(fed);
            positions[k] = (positions[k] + 1) % kLengths[k];
        }
        // Only line outputs are used, so no dry signal remains. Left reads the even lines and
        // right the odd ones, matching how the input was fed in.
        buffer.left[i] = static_cast<float>((outputs[0] + outputs[2] - outputs[4] + outputs[6]) * 0.5);
        buffer.right[i] = static_cast<float>((outputs[1] - outputs[3] + outputs[5] + outputs[7]) * 0.5);
    }
}

PingPongDelay::PingPongDelay(double delaySeconds, double feedbackGain, double dampingHz)
    : delay(delaySeconds), feedback(feedbackGain), damping(dampingHz) {}

void PingPongDelay::Process(StereoBuffer& buffer) const {
    // The delay must round to at least one sample, since the ring position is taken modulo this
    // length.
    size_t length = static_cast<size_t>(std::llround(delay * kSampleRate));
    std::vector<float> left(length, 0.0f), right(length, 0.0f);
    OnePole dampLeft, dampRight;
    dampLeft.SetCutoff(damping, kSampleRate);
    dampRight.SetCutoff(damping, kSampleRate);
    size_t position = 0;
    // A click at sample 0 sounds left after one delay, right after two at `feedback` times the
    // level, and left after three at its square, apart from damping. Feedback must stay below 1
    // for the echoes to die away.
    for (size_t i = 0; i < buffer.Frames(); ++i) {
        double echoLeft = left[position];
        double echoRight = right[position];
        double mono = 0.5 * (buffer.left[i] + buffer.right[i]);
        // The input enters on the left; each repeat crosses to the other side.
        left[position] = static_cast<float>(dampLeft.Low(mono + echoRight * feedback));
        right[position] = static_cast<float>(dampRight.Low(echoLeft * feedback));
        position = (position + 1) % length;
        buffer.left[i] = static_cast<float>(echoLeft);
        buffer.right[i] = static_cast<float>(echoRight);
    }
}

} // namespace soundtrack
