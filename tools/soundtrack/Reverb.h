// A stereo feedback-delay-network reverb (eight lines, Hadamard feedback, damped loop) fed by the
// mixer's send bus. Processes a whole buffer in place into its wet signal.
#pragma once

#include "StereoBuffer.h"

namespace soundtrack {

class Reverb {
  public:
    // decaySeconds: time for the tail to fall by 60 dB; dampingHz: loop low-pass.
    Reverb(double decaySeconds, double dampingHz, double preDelaySeconds);
    // Replaces the buffer's contents (the send) with the reverberated signal.
    void Process(StereoBuffer& buffer) const;

  private:
    double decay, damping, preDelay;
};

class PingPongDelay {
  public:
    PingPongDelay(double delaySeconds, double feedback, double dampingHz);
    // Replaces the buffer's contents (the send) with the echoes, alternating left and right.
    void Process(StereoBuffer& buffer) const;

  private:
    double delay, feedback, damping;
};

} // namespace soundtrack
