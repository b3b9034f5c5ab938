// The sound effects that mark the picture's events: impacts, risers, surges, the TV-snow burst,
// reverse cymbals and the stepped pull-back. The mixer calls Render once per FxEvent.
#pragma once

#include "Score.h"
#include "StereoBuffer.h"

namespace soundtrack {

class FxSounds {
  public:
    static void Render(const FxEvent& event, StereoBuffer& out);

  private:
    static void Impact(const FxEvent& event, StereoBuffer& out);
    static void Riser(const FxEvent& event, StereoBuffer& out);
    static void Surge(const FxEvent& event, StereoBuffer& out);
    static void SnowBurst(const FxEvent& event, StereoBuffer& out);
    static void ReverseCymbal(const FxEvent& event, StereoBuffer& out);
    static void SteppedRise(const FxEvent& event, StereoBuffer& out);
};

} // namespace soundtrack
