// The drum kit, synthesised from oscillators and noise: kick, snare, clap, closed and open hats,
// crash and tom. Each call adds one strike to a buffer; the mixer calls them for every Hit.
#pragma once

#include "Score.h"
#include "StereoBuffer.h"

namespace soundtrack {

class Drums {
  public:
    static void Kick(StereoBuffer& out, const Hit& hit);
    static void Snare(StereoBuffer& out, const Hit& hit);
    static void Clap(StereoBuffer& out, const Hit& hit);
    static void ClosedHat(StereoBuffer& out, const Hit& hit);
    static void OpenHat(StereoBuffer& out, const Hit& hit);
    static void Crash(StereoBuffer& out, const Hit& hit);
    static void Tom(StereoBuffer& out, const Hit& hit, double pitchHz);
};

// Shared by the renderers: first sample of an event and how many samples fit after it.
size_t StartSample(double time);
size_t SamplesFrom(size_t start, double seconds, size_t frames);

} // namespace soundtrack
