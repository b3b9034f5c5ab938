// The pitched instruments: supersaw pad, bass with its sub, pluck (arpeggio and stabs), lead and
// FM bell. Each Render adds every note of a part to a buffer; the mixer calls them once per part.
#pragma once

#include "Score.h"
#include "StereoBuffer.h"

#include <vector>

namespace soundtrack {

class PadSynth {
  public:
    // Seven detuned saws per note spread across the stereo field by `width` (Score::padWidth).
    static void Render(const std::vector<Note>& notes, const class Automation& width, StereoBuffer& out);
};

class BassSynth {
  public:
    static void Render(const std::vector<Note>& notes, StereoBuffer& out);
    // Pure sine an octave under the written note, for the breakdown and the intro drone.
    static void RenderSub(const std::vector<Note>& notes, StereoBuffer& out);
};

class PluckSynth {
  public:
    static void Render(const std::vector<Note>& notes, StereoBuffer& out);
};

class LeadSynth {
  public:
    // Monophonic: a note that follows another within 20 ms glides from its pitch.
    static void Render(const std::vector<Note>& notes, StereoBuffer& out);
};

class BellSynth {
  public:
    static void Render(const std::vector<Note>& notes, StereoBuffer& out);
};

} // namespace soundtrack
