// How a recording of the demo's sound (the monitor of a sound server's sink) compares
// with the soundtrack it played: where the soundtrack starts in the recording, and for
// every 10 ms of the played part whether it is there, at which lag. A gap (an underrun)
// shows as a window that is missing and as a lag that changes; a clock that runs at
// another rate shows as a lag that drifts. Pure arithmetic on 44100 Hz stereo frames.
#pragma once

#include <cstdint>
#include <vector>

struct SoundComparison {
    bool found = false;         // the soundtrack's start was found in the recording
    long offset = 0;            // frames: recording index minus soundtrack index at the start
    int windows = 0;            // 10 ms windows of the soundtrack compared
    int missing = 0;            // windows found at no lag near the offset
    double firstMissingMs = -1; // soundtrack time of the first missing window
    long minLag = 0;            // frames: the smallest and largest lag of the windows found
    long maxLag = 0;
    double OffsetMs() const;
    double DriftMs() const; // largest minus smallest lag
};

constexpr int kSoundRate = 44100;
constexpr int kSoundWindowFrames = kSoundRate / 100; // 10 ms

// Compares the first playedMs of the soundtrack (interleaved stereo) with the
// recording (interleaved stereo). A window is there when, at some lag within 50 ms of
// the offset, the recording differs from it by no more than a rounding's worth: the
// difference's RMS at most 1 % of the window's RMS plus 2 steps.
SoundComparison CompareWithSoundtrack(const std::vector<int16_t>& soundtrack,
                                      const std::vector<int16_t>& recording, double playedMs);
