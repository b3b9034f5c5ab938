// Musical grid and picture cues of the soundtrack. The arrangement places its sections and
// accents by these times; the tool reports against them. Pure constants, no code.
#pragma once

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

// Picture cues (seconds of demo time).
constexpr double kBeatIn = 16.8;         // metaballs: white flash, the beat comes in
constexpr double kMetaballSwitch = 21.4; // second white flash, solid blobs
constexpr double kTremble = 24.426;      // the blobs start to tremble
constexpr double kLattice = 25.0;        // green lattice: breakdown
constexpr double kSnowBurst = 29.0;      // TV snow sweeps over the picture
constexpr double kGreetings = 29.5;      // greetings start scrolling
constexpr double kLatticeFade = 32.77;   // the lattice fades to black
constexpr double kCave = 33.5;           // cave flight: full beat
constexpr double kSurge1 = 37.0;         // first surge, to 37.6 s
constexpr double kSurge1End = 37.6;
constexpr double kHardHit = 40.286; // the view jolts hard
constexpr double kSurge2 = 45.4;    // second surge, to 46.0 s
constexpr double kSurge2End = 46.0;
constexpr double kPullBack = 49.5; // the view pulls back in six jumps of 111 ms
constexpr double kPullBackStep = 0.111;
constexpr double kFinale = 50.1;  // white flash into the space flight
constexpr double kCredits = 73.7; // credits ripple in
constexpr double kFadeOut = 84.0; // the picture fades to black over 3 s
constexpr double kDemoEnd = 87.5; // the demo ends; the music is silent by then

struct Cue {
    const char* name;
    double time;
};

// Every moment the music marks with an audible accent, in order.
constexpr Cue kAccents[] = {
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
    {"credits", kCredits},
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
