// What the arrangement decides and the mixer plays: timed hits, notes, effect events and the
// automation curves of the mix. Plain data, filled once by Arrangement, read by the renderers.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace soundtrack {

// A drum or percussion strike.
struct Hit {
    double time;    // s
    float velocity; // 0..1
    float pan = 0.0f;
};

// A pitched note.
struct Note {
    double time;         // s
    double length;       // s, how long it is held before its release
    double pitch;        // MIDI note number (69 = A4 = 440 Hz)
    float velocity;      // 0..1
    float pan = 0.0f;    // -1 left .. +1 right
    float timbre = 0.5f; // 0 dark .. 1 bright, read by the instrument's filter
};

enum class FxKind {
    Impact,        // sub boom, crack and crash: the hits on picture cuts and flashes
    Riser,         // noise sweeping up to the event's end
    Surge,         // a swell that swings up and back like the camera surges
    SnowBurst,     // TV static following the snow on screen
    ReverseCymbal, // a cymbal played backwards, ending at time + length
    SteppedRise,   // the pull-back: one hit per jump, each higher
};

struct FxEvent {
    FxKind kind;
    double time;    // s
    double length;  // s
    float velocity; // 0..1
};

// Piecewise-linear curve over time; constant before the first and after the last point.
class Automation {
  public:
    Automation() = default;
    Automation(std::initializer_list<std::pair<double, double>> list) : points(list) {}
    void Add(double time, double value) { points.emplace_back(time, value); }
    double At(double time) const {
        if (points.empty())
            return 0.0;
        if (time <= points.front().first)
            return points.front().second;
        for (size_t i = 1; i < points.size(); ++i) {
            if (time < points[i].first) {
                const auto& a = points[i - 1];
                const auto& b = points[i];
                double f = (time - a.first) / (b.first - a.first);
                return a.second + (b.second - a.second) * f;
            }
        }
        return points.back().second;
    }

  private:
    std::vector<std::pair<double, double>> points;
};

struct Score {
    std::vector<Hit> kicks, snares, claps, closedHats, openHats, crashes, toms;
    std::vector<Note> bass, sub, pad, arp, stabs, lead, bells;
    std::vector<FxEvent> fx;

    // Mix automation (values as the mixer documents them).
    Automation padCutoff; // Hz
    Automation padLevel;  // linear gain
    Automation padWidth;  // 0 mono .. 1 full stereo spread
    Automation arpCutoff; // Hz
    Automation arpLevel;
    Automation bassLevel;
    Automation drumLevel;
    Automation leadLevel;
    Automation tremolo;    // depth 0..1 of the 15 Hz gate on pads and bass (the trembling blobs)
    Automation masterFade; // linear gain, the fade to silence at the end
};

} // namespace soundtrack
