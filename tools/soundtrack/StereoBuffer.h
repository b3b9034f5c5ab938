// A stereo block of float samples at the track's sample rate: the unit every instrument renders
// into and every mixing stage reads. Owned by whoever renders; no hidden sharing.
#pragma once

#include <cstddef>
#include <vector>

namespace soundtrack {

struct StereoBuffer {
    std::vector<float> left;
    std::vector<float> right;

    StereoBuffer() = default;
    explicit StereoBuffer(size_t frames) : left(frames, 0.0f), right(frames, 0.0f) {}
    size_t Frames() const { return left.size(); }

    // Adds one sample with a constant-power pan (-1 left, +1 right).
    void Add(size_t i, float value, float panLeft, float panRight) {
        left[i] += value * panLeft;
        right[i] += value * panRight;
    }
    void Mix(const StereoBuffer& other, float gain) {
        for (size_t i = 0; i < left.size() && i < other.left.size(); ++i) {
            left[i] += other.left[i] * gain;
            right[i] += other.right[i] * gain;
        }
    }
};

// Constant-power pan gains for pan in [-1, 1].
void PanGains(float pan, float& leftGain, float& rightGain);

} // namespace soundtrack
