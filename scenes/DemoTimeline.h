// The demo's timeline in milliseconds of demo time: where each scene starts and ends,
// and the moments inside the scenes that the picture marks (flashes, jolts, surges) and
// the soundtrack accents. The timeline of the frame draw and the scenes compare the
// frame's demoTime with these; the soundtrack generator, the benchmarks and the tests
// read the same names. Constants only: the build-time tools include this header without
// linking the demo.
#pragma once

#include "scenes/CameraPaths.h"

// Scene windows. Each scene draws from its start to the next scene's start, both bounds
// included, so at a boundary both neighbours draw in the same frame.
constexpr int kScene1Start = 0;
constexpr int kScene2Start = 16800;      // metaballs: a white flash, the beat comes in
constexpr int kScene2PrepareEnd = 17000; // scene 2's preparation runs on every frame up to here
constexpr int kScene3Start = 25000;      // the green lattice
constexpr int kScene4Start = 33500;      // the cave flight
constexpr int kScene5Start = 50100;      // the space flight, opening with a white flash
constexpr int kTimelineEnd = 87500;      // the frame at or after this ends the demo
constexpr int kScene5WindowEnd = 88000;  // scene 5's window; the demo has ended before it closes

// Scene 1: the view jolts just before the cut to scene 2.
constexpr int kMountainJolt = 16450;
constexpr int kMountainJoltEnd = 16550;

// Scene 2: a second white flash turns the wire blobs solid; later they tremble.
constexpr int kMetaballsSolid = 21400;
constexpr int kMetaballsFlashEnd = 21600;
constexpr int kMetaballsTremble = 24426;

// Scene 3: a fade from black (upper bound excluded), the TV snow burst, the greetings
// columns, and the green fading to black.
constexpr int kLatticeFlash = 25300;
constexpr int kLatticeFlashEnd = 25500;
constexpr int kLatticeSnow = 29000;
constexpr int kLatticeGreetings = 29500;
constexpr int kLatticeDarkens = 32770;

// Scene 4: the fade from black at its start, two surges along the line of sight, the hard
// jolt, and the pull-back in six jumps of kCavePullBackStep ms each.
constexpr int kCaveFlashEnd = 33700;
constexpr int kCaveSurge1 = 37000;
constexpr int kCaveSurge1End = 37600;
constexpr int kCaveJolt = 40286;
constexpr int kCaveJoltEnd = 40386;
constexpr int kCaveSurge2 = 45400;
constexpr int kCaveSurge2End = 46000;
constexpr int kCavePullBack = 49500;
constexpr int kCavePullBackStep = 111;
constexpr int kCavePullBackJumps = 6;

// Scene 5: the credits ripple in with the fourth shot, nominally the first three shots'
// lengths after the scene's start (the shot clock counts whole-millisecond frames, so the
// picture may come a little later); from kSpaceFadeOut the picture fades to black.
constexpr int kSpaceCredits =
    kScene5Start + kScene5Path[0].shotLength + kScene5Path[2].shotLength + kScene5Path[4].shotLength;
constexpr int kSpaceFadeOut = 84000;
constexpr int kSpaceFadeOutLength = 3000;

// A cue outside its scene's window would never be seen.
static_assert(kScene1Start < kScene2Start && kScene2Start < kScene2PrepareEnd &&
                  kScene2PrepareEnd < kScene3Start && kScene3Start < kScene4Start &&
                  kScene4Start < kScene5Start && kScene5Start < kTimelineEnd &&
                  kTimelineEnd <= kScene5WindowEnd,
              "the scenes follow each other");
static_assert(kScene1Start <= kMountainJolt && kMountainJolt < kMountainJoltEnd &&
                  kMountainJoltEnd <= kScene2Start,
              "scene 1's jolt lies in scene 1");
static_assert(kScene2Start < kMetaballsSolid && kMetaballsSolid < kMetaballsFlashEnd &&
                  kMetaballsFlashEnd < kMetaballsTremble && kMetaballsTremble < kScene3Start,
              "scene 2's cues lie in scene 2, in order");
static_assert(kScene3Start < kLatticeFlash && kLatticeFlash < kLatticeFlashEnd &&
                  kLatticeFlashEnd < kLatticeSnow && kLatticeSnow < kLatticeGreetings &&
                  kLatticeGreetings < kLatticeDarkens && kLatticeDarkens < kScene4Start,
              "scene 3's cues lie in scene 3, in order");
static_assert(kScene4Start < kCaveFlashEnd && kCaveFlashEnd < kCaveSurge1 && kCaveSurge1 < kCaveSurge1End &&
                  kCaveSurge1End < kCaveJolt && kCaveJolt < kCaveJoltEnd && kCaveJoltEnd < kCaveSurge2 &&
                  kCaveSurge2 < kCaveSurge2End && kCaveSurge2End < kCavePullBack &&
                  kCavePullBack < kScene5Start,
              "scene 4's cues lie in scene 4, in order");
static_assert(kScene5Start < kSpaceCredits && kSpaceCredits < kSpaceFadeOut &&
                  kSpaceFadeOut + kSpaceFadeOutLength <= kTimelineEnd,
              "scene 5's credits come before its fade-out, which ends before the demo does");
