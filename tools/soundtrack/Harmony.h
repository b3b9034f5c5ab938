// The harmony of the piece, in D minor: one chord per bar, the voicings the pad plays, the bass
// roots and the melodic cells the lead and bells draw from. Read by Arrangement and by the tool's
// report.
#pragma once

namespace soundtrack {

enum class ChordName { Dm, Bb, F, C, Gm, A };

struct Chord {
    ChordName name;
    const char* symbol;
    int bassRoot;   // MIDI, around D2
    int voicing[4]; // MIDI, around C4, voice-led
};

const Chord& ChordOf(ChordName name);

// The chord of bar 0..kBarCount-1.
const Chord& ChordAtBar(int bar);

// One bar of the lead hook: six (or five) notes on a syncopated 3-3-2 rhythm.
struct MelodyNote {
    int step;  // sixteenth within the bar
    int steps; // length in sixteenths
    int pitch; // MIDI
};
struct MelodyBar {
    MelodyNote notes[6];
    int count;
};

// variant 0: the running figure; variant 1: the phrase ending (every fourth bar).
const MelodyBar& HookBar(ChordName chord, int variant);

// The slow theme of the intro and the credits: two half notes per bar.
void ThemeNotes(ChordName chord, int half, int& first, int& second);

} // namespace soundtrack
