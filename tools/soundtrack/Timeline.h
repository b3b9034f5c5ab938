// Musical grid and picture cues of the soundtrack. The cues are the demo's timeline
// (scenes/DemoTimeline.h) in seconds; the arrangement places its sections and accents by
// them and the tool reports against them. Pure constants, no code.
#pragma once

#include "scenes/DemoTimeline.h"

namespace soundtrack {

constexpr int kSampleRate = 44100;
constexpr int kChannels = 2;

// 114.29 BPM in 4/4: one bar is 2.1 s, so the 16.8 s intro is exactly eight bars.
constexpr double kBarSeconds = 2.1;
constexpr double kBeatSeconds = kBarSeconds / 4.0;
constexpr double kStepSeconds = kBarSeconds / 16.0; // one sixteenth note
constexpr int kBarCount = 42;
constexpr double kTrackSeconds = kBarCount * kBarSeconds; // 88.2 s, silent from the demo's end

inline double BarTime(double bar) {
    return bar * kBarSeconds;
}

// Demo time in seconds. Whole milliseconds and 1000 are exact doubles and the division
// rounds once, so Seconds(16800) is the very double 16.8 would be.
constexpr double Seconds(int milliseconds) {
    return milliseconds / 1000.0;
}

// Picture cues (seconds of demo time), taken from the demo's own timeline.
constexpr double kBeatIn = Seconds(kScene2Start);            // metaballs: white flash, the beat comes in
constexpr double kMetaballSwitch = Seconds(kMetaballsSolid); // second white flash, solid blobs
constexpr double kTremble = Seconds(kMetaballsTremble);      // the blobs start to tremble
constexpr double kLattice = Seconds(kScene3Start);           // green lattice: breakdown
constexpr double kSnowBurst = Seconds(kLatticeSnow);         // TV snow sweeps over the picture
constexpr double kGreetings = Seconds(kLatticeGreetings);    // greetings start scrolling
constexpr double kLatticeFade = Seconds(kLatticeDarkens);    // the lattice fades to black
constexpr double kCave = Seconds(kScene4Start);              // cave flight: full beat
constexpr double kSurge1 = Seconds(kCaveSurge1);             // first surge
constexpr double kSurge1End = Seconds(kCaveSurge1End);
constexpr double kHardHit = Seconds(kCaveJolt);  // the view jolts hard
constexpr double kSurge2 = Seconds(kCaveSurge2); // second surge
constexpr double kSurge2End = Seconds(kCaveSurge2End);
constexpr double kPullBack = Seconds(kCavePullBack); // the view pulls back in six jumps
constexpr double kPullBackStep = Seconds(kCavePullBackStep);
constexpr double kFinale = Seconds(kScene5Start);   // white flash into the space flight
constexpr double kCredits = Seconds(kSpaceCredits); // credits ripple in
constexpr double kFadeOut = Seconds(kSpaceFadeOut); // the picture fades to black over 3 s
constexpr double kDemoEnd = Seconds(kTimelineEnd);  // the demo ends; the music is silent by then

// Scene 5's cuts as a 60 Hz display shows them: its shot clock adds up whole milliseconds
// per frame (16 of every 16.67), so a cut nominally `shotClockMs` into the scene comes on
// the frame at which the clock has counted that far, later than the nominal time.
constexpr int kDisplayHz = 60;
constexpr int kWholeMsPerDisplayFrame = 1000 / kDisplayHz;
constexpr double SpaceCutOnDisplay(int shotClockMs) {
    const int frames = (shotClockMs + kWholeMsPerDisplayFrame - 1) / kWholeMsPerDisplayFrame;
    return Seconds(kScene5Start) + static_cast<double>(frames) / kDisplayHz;
}
constexpr double kSpaceCut1 = SpaceCutOnDisplay(kScene5Path[0].shotLength);
constexpr double kSpaceCut2 = SpaceCutOnDisplay(kScene5Path[0].shotLength + kScene5Path[2].shotLength);
constexpr double kSpaceCut3 =
    SpaceCutOnDisplay(kScene5Path[0].shotLength + kScene5Path[2].shotLength + kScene5Path[4].shotLength);
constexpr double kMountainJoltHit = Seconds(kMountainJolt); // the view jolts before the metaballs

struct Cue {
    const char* name;
    double time;
};

// Every moment the music marks with an audible accent, in order.
constexpr Cue kAccents[] = {
    {"mountain jolt", kMountainJoltHit},
    {"beat in", kBeatIn},
    {"metaball switch", kMetaballSwitch},
    {"tremble", kTremble},
    {"lattice", kLattice},
    {"snow burst", kSnowBurst},
    {"greetings", kGreetings},
    {"lattice fade", kLatticeFade},
    {"cave", kCave},
    {"surge 1", kSurge1},
    {"hard hit", kHardHit},
    {"surge 2", kSurge2},
    {"pull-back", kPullBack},
    {"finale", kFinale},
    {"space cut 1", kSpaceCut1},
    {"space cut 2", kSpaceCut2},
    {"credits", kCredits},
    {"space cut 3", kSpaceCut3},
    {"fade out", kFadeOut},
};

// The sections as the picture shows them, for loudness reports.
struct Section {
    const char* name;
    double start;
    double end;
};

constexpr Section kSections[] = {
    {"intro (mountains)", 0.0, kBeatIn},    {"metaballs", kBeatIn, kLattice},
    {"lattice breakdown", kLattice, kCave}, {"cave flight", kCave, kFinale},
    {"finale (space)", kFinale, kFadeOut},  {"fade out", kFadeOut, kDemoEnd},
};

} // namespace soundtrack
