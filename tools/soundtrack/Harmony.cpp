// Tables of the harmony and melody. D natural minor with the harmonic minor's A major as
// dominant; voicings move by step between neighbouring chords so the pads glide.
#include "Harmony.h"

#include "Timeline.h"

namespace soundtrack {

namespace {

const Chord kChords[] = {
    {ChordName::Dm, "Dm", 38, {57, 62, 65, 69}},  {ChordName::Bb, "Bbmaj7", 34, {58, 62, 65, 69}},
    {ChordName::F, "F", 41, {57, 60, 65, 69}},    {ChordName::C, "C", 36, {55, 60, 64, 67}},
    {ChordName::Gm, "Gm7", 43, {55, 58, 62, 65}}, {ChordName::A, "A", 33, {57, 61, 64, 69}},
};

using N = ChordName;
// Bars 0-7 intro, 8-11 metaballs, 12-15 breakdown, 16-23 cave, 24-39 finale, 40-41 last chord.
const ChordName kProgression[kBarCount] = {
    N::Dm, N::Bb, N::F,  N::C,  N::Dm, N::Bb, N::Gm, N::A, // intro: 4 + 4
    N::Dm, N::Bb, N::Gm, N::A,                             // metaballs
    N::Bb, N::F,  N::Gm, N::A,                             // breakdown, ends on the dominant
    N::Dm, N::Bb, N::F,  N::C,  N::Dm, N::Bb, N::Gm, N::A, // cave: the main progression
    N::Bb, N::F,  N::C,  N::Dm, N::Bb, N::F,  N::C,  N::A, // finale, first eight
    N::Gm, N::Bb, N::F,  N::C,  N::Gm, N::Bb, N::Gm, N::A, // finale, second eight (credits)
    N::Dm, N::Dm,                                          // the last chord rings out
};

// Rhythm 3-3-2-4-2-2 (variant 0) and 3-3-4-2-4 (variant 1).
const MelodyBar kHooks[6][2] = {
    {{{{0, 3, 69}, {3, 3, 74}, {6, 2, 77}, {8, 4, 76}, {12, 2, 74}, {14, 2, 72}}, 6},
     {{{0, 3, 74}, {3, 3, 77}, {6, 4, 81}, {10, 2, 79}, {12, 4, 77}}, 5}},
    {{{{0, 3, 74}, {3, 3, 77}, {6, 2, 81}, {8, 4, 79}, {12, 2, 77}, {14, 2, 74}}, 6},
     {{{0, 3, 77}, {3, 3, 74}, {6, 4, 70}, {10, 2, 72}, {12, 4, 74}}, 5}},
    {{{{0, 3, 72}, {3, 3, 77}, {6, 2, 81}, {8, 4, 79}, {12, 2, 77}, {14, 2, 76}}, 6},
     {{{0, 3, 77}, {3, 3, 76}, {6, 4, 72}, {10, 2, 69}, {12, 4, 72}}, 5}},
    {{{{0, 3, 76}, {3, 3, 79}, {6, 2, 76}, {8, 4, 74}, {12, 2, 72}, {14, 2, 76}}, 6},
     {{{0, 3, 79}, {3, 3, 76}, {6, 4, 72}, {10, 2, 74}, {12, 4, 76}}, 5}},
    {{{{0, 3, 70}, {3, 3, 74}, {6, 2, 79}, {8, 4, 77}, {12, 2, 74}, {14, 2, 70}}, 6},
     {{{0, 3, 74}, {3, 3, 79}, {6, 4, 82}, {10, 2, 81}, {12, 4, 79}}, 5}},
    {{{{0, 3, 73}, {3, 3, 76}, {6, 2, 81}, {8, 4, 79}, {12, 2, 76}, {14, 2, 73}}, 6},
     {{{0, 3, 76}, {3, 3, 73}, {6, 4, 69}, {10, 2, 73}, {12, 4, 76}}, 5}},
};

// Two half notes per chord; second half of an eight-bar phrase answers the first.
const int kTheme[6][2][2] = {
    {{69, 74}, {77, 76}}, {{77, 74}, {74, 77}}, {{72, 69}, {72, 77}},
    {{76, 79}, {79, 76}}, {{79, 74}, {79, 74}}, {{76, 73}, {76, 73}},
};

} // namespace

const Chord& ChordOf(ChordName name) {
    return kChords[static_cast<int>(name)];
}

const Chord& ChordAtBar(int bar) {
    if (bar < 0)
        bar = 0;
    if (bar >= kBarCount)
        bar = kBarCount - 1;
    return ChordOf(kProgression[bar]);
}

const MelodyBar& HookBar(ChordName chord, int variant) {
    return kHooks[static_cast<int>(chord)][variant ? 1 : 0];
}

void ThemeNotes(ChordName chord, int half, int& first, int& second) {
    first = kTheme[static_cast<int>(chord)][half ? 1 : 0][0];
    second = kTheme[static_cast<int>(chord)][half ? 1 : 0][1];
}

} // namespace soundtrack
