// Section by section, the piece as the picture asks for it:
//   intro (bars 0-7): pads and bell theme, arpeggio and hats join, kick and snare roll build up;
//   metaballs (8-11): the beat comes in, offbeat bass; the switch at 21.4 s brightens the arpeggio;
//                     the trembling from 24.4 s is a stuttered dominant chord;
//   breakdown (12-15): no kick; pads, sub and bells; TV snow, the greetings stab, a snare roll;
//   cave (16-23): full beat, rolling bass, the lead hook; surges, a hard hit, the stepped pull-back;
//   finale (24-39): widest pads, the beat returns after two bars, the hook, then the intro theme
//                   again for the credits; the last chord at 84 s rings out into silence.
// Grid notes that would blur an accent (within 70 ms of a cue but not on it) are left out, so
// every cue is the clearest attack around it.
#include "Arrangement.h"

#include "Harmony.h"
#include "Timeline.h"

#include <cmath>

namespace soundtrack {

namespace {

double Step(int bar, double step) {
    return BarTime(bar) + step * kStepSeconds;
}

bool BlursAccent(double t) {
    for (const Cue& cue : kAccents) {
        double d = std::fabs(t - cue.time);
        if (d > 0.004 && d < 0.07)
            return true;
    }
    return false;
}

class Composer {
  public:
    Score score;

    void Hit(std::vector<soundtrack::Hit>& part, double t, float velocity, float pan = 0.0f) {
        if (!BlursAccent(t))
            part.push_back({t, velocity, pan});
    }
    void Note(std::vector<soundtrack::Note>& part, double t, double length, double pitch, float velocity,
              float pan = 0.0f, float timbre = 0.5f) {
        if (!BlursAccent(t))
            part.push_back({t, length, pitch, velocity, pan, timbre});
    }

    // Chord spans: bar lines, except where the harmony moves with a picture cue instead.
    double ChordStart(int bar) const {
        switch (bar) {
        case 12:
            return kLattice;
        case 14:
            return kGreetings;
        case 16:
            return kCave;
        case 24:
            return kFinale;
        default:
            return BarTime(bar);
        }
    }

    void Pads(int firstBar, int lastBar, float velocity, bool octaveLayer) {
        for (int bar = firstBar; bar <= lastBar; ++bar) {
            const Chord& chord = ChordAtBar(bar);
            double start = ChordStart(bar);
            double length = ChordStart(bar + 1) - start;
            for (int k = 0; k < 4; ++k) {
                score.pad.push_back({start, length, static_cast<double>(chord.voicing[k]), velocity});
                if (octaveLayer && k > 0)
                    score.pad.push_back({start, length, chord.voicing[k] + 12.0, velocity * 0.45f});
            }
        }
    }

    void Sub(int firstBar, int lastBar, float velocity) {
        for (int bar = firstBar; bar <= lastBar; ++bar)
            score.sub.push_back({ChordStart(bar), ChordStart(bar + 1) - ChordStart(bar),
                                 static_cast<double>(ChordAtBar(bar).bassRoot + 12), velocity});
    }

    // Sixteenth arpeggio over the chord, up and back across an octave and a half.
    void Arp(int bar, double fromTime, double toTime, float velocity, float timbre, int octave) {
        static const int kOrder[16] = {0, 1, 2, 3, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5, 4, 3};
        const Chord& chord = ChordAtBar(bar);
        int tones[6] = {chord.voicing[0], chord.voicing[1],      chord.voicing[2],
                        chord.voicing[3], chord.voicing[0] + 12, chord.voicing[1] + 12};
        for (int s = 0; s < 16; ++s) {
            double t = Step(bar, s);
            if (t < fromTime - 1e-9 || t >= toTime - 1e-9)
                continue;
            float accent = (s % 4 == 0) ? 1.0f : (s % 2 == 0 ? 0.8f : 0.65f);
            Note(score.arp, t, kStepSeconds * 0.9, tones[kOrder[s]] + 12.0 * octave, velocity * accent,
                 (s % 2 ? 0.6f : -0.6f), timbre);
        }
    }

    // Closed hats on sixteenths (or eighth offbeats), open hats on the offbeat eighths.
    void Hats(int bar, double fromTime, double toTime, float velocity, bool sixteenths, bool openOffbeats) {
        static const float kShape[4] = {0.55f, 0.3f, 0.8f, 0.35f};
        for (int s = 0; s < 16; ++s) {
            double t = Step(bar, s);
            if (t < fromTime - 1e-9 || t >= toTime - 1e-9)
                continue;
            bool offbeat = s % 4 == 2;
            if (openOffbeats && offbeat) {
                Hit(score.openHats, t, velocity * 0.7f, s % 8 == 2 ? 0.45f : -0.45f);
                continue;
            }
            // The closed hats move across the field, a little to one side and then the other.
            if (sixteenths || offbeat)
                Hit(score.closedHats, t, velocity * kShape[s % 4], (s % 8 < 4) ? -0.5f : 0.35f);
        }
    }

    void Beat(int bar, double fromTime, double toTime, float velocity, bool kick, bool clap) {
        for (int beat = 0; beat < 4; ++beat) {
            double t = Step(bar, beat * 4);
            if (t < fromTime - 1e-9 || t >= toTime - 1e-9)
                continue;
            if (kick)
                Hit(score.kicks, t, velocity);
            if (clap && beat % 2 == 1)
                Hit(score.claps, t, velocity * 0.75f);
        }
    }

    // The finale's bass: eighths bouncing between the root and its octave, the octave on the
    // offbeats, the downbeat left to the kick.
    void OctaveBass(int bar, double fromTime, double toTime, float velocity, float timbre) {
        int root = ChordAtBar(bar).bassRoot + 12;
        for (int s = 2; s < 16; s += 2) {
            double t = Step(bar, s);
            if (t < fromTime - 1e-9 || t >= toTime - 1e-9)
                continue;
            bool offbeat = s % 4 == 2;
            Note(score.bass, t, kStepSeconds * (offbeat ? 1.2 : 1.7), offbeat ? root + 12 : root,
                 velocity * (offbeat ? 1.0f : 0.8f), 0.0f, timbre);
        }
    }

    // The finale's own line over its chords: the theme's tone held an octave up for half a
    // bar, then the second half of the hook figure as the answer, panned off the centre.
    void SoaringLine(int bar, float velocity, float timbre) {
        int first, second;
        ThemeNotes(ChordAtBar(bar).name, bar % 2, first, second);
        Note(score.lead, Step(bar, 0), kStepSeconds * 7.5, first + 12.0, velocity, -0.15f, timbre);
        const MelodyBar& m = HookBar(ChordAtBar(bar).name, (bar % 4) == 3);
        for (int k = 0; k < m.count; ++k) {
            if (m.notes[k].step < 8)
                continue;
            double t = Step(bar, m.notes[k].step);
            double end = Step(bar, m.notes[k].step + m.notes[k].steps);
            Note(score.lead, t, end - t - 0.012, m.notes[k].pitch + 12.0, velocity * 0.85f, 0.2f, timbre);
            Note(score.bells, t, end - t, m.notes[k].pitch + 12.0, velocity * 0.35f, -0.5f, 0.6f);
        }
    }

    // Offbeat eighths (metaballs) or rolling sixteenths with the octave (cave and finale).
    void Bass(int bar, double fromTime, double toTime, float velocity, float timbre, bool rolling) {
        int root = ChordAtBar(bar).bassRoot + 12;
        for (int s = 0; s < 16; ++s) {
            double t = Step(bar, s);
            if (t < fromTime - 1e-9 || t >= toTime - 1e-9)
                continue;
            if (rolling) {
                if (s % 4 == 0)
                    continue;
                int pitch = (s % 4 == 3) ? root + 12 : root;
                Note(score.bass, t, kStepSeconds * 0.7, pitch, velocity * (s % 4 == 2 ? 1.0f : 0.8f), 0.0f,
                     timbre);
            } else if (s % 4 == 2) {
                Note(score.bass, t, kStepSeconds * 1.6, root, velocity, 0.0f, timbre);
            }
        }
    }

    void Hook(int bar, int variant, double transpose, float velocity, float timbre) {
        const MelodyBar& m = HookBar(ChordAtBar(bar).name, variant);
        for (int k = 0; k < m.count; ++k) {
            double t = Step(bar, m.notes[k].step);
            // A hook note that would smear a cue moves onto it instead.
            for (const Cue& cue : kAccents)
                if (std::fabs(t - cue.time) < 0.07)
                    t = cue.time;
            double end = Step(bar, m.notes[k].step + m.notes[k].steps);
            score.lead.push_back({t, end - t - 0.012, m.notes[k].pitch + transpose, velocity, 0.0f, timbre});
        }
    }

    void Theme(int bar, int half, std::vector<soundtrack::Note>& part, double transpose, float velocity,
               float timbre, double from = 0.0) {
        int first, second;
        ThemeNotes(ChordAtBar(bar).name, half, first, second);
        double a = std::fmax(Step(bar, 0), from);
        double b = Step(bar, 8);
        if (a < b)
            part.push_back({a, b - a - 0.02, first + transpose, velocity, -0.25f, timbre});
        part.push_back({b, kBarSeconds / 2 - 0.02, second + transpose, velocity * 0.9f, 0.25f, timbre});
    }

    void SnareRoll(double from, double to, double interval, float fromVelocity, float toVelocity) {
        for (double t = from; t < to - 1e-9; t += interval) {
            float f = static_cast<float>((t - from) / (to - from));
            Hit(score.snares, t, fromVelocity + (toVelocity - fromVelocity) * f);
        }
    }

    void Accent(double t, float impact, float crash, double length = 1.6) {
        score.fx.push_back({FxKind::Impact, t, length, impact});
        score.crashes.push_back({t, crash, 0.0f});
    }

    void Intro() {
        Pads(0, 7, 0.8f, false);
        for (int bar = 0; bar < 8; ++bar)
            Theme(bar, bar >= 4, score.bells, 0.0, 0.35f + 0.04f * bar, 0.3f + 0.05f * bar);
        Sub(4, 7, 0.55f);
        for (int bar = 2; bar < 8; ++bar)
            Arp(bar, 0.0, kBeatIn, 0.3f + 0.07f * bar, 0.25f + 0.07f * bar, 0);
        for (int bar = 4; bar < 8; ++bar)
            Hats(bar, 0.0, kBeatIn, 0.25f + 0.08f * (bar - 4), bar >= 6, false);
        Hit(score.kicks, Step(6, 0), 0.6f);
        Hit(score.kicks, Step(6, 8), 0.6f);
        Beat(7, 0.0, kBeatIn, 0.72f, true, false);
        SnareRoll(Step(7, 4), Step(7, 8), kStepSeconds * 2, 0.2f, 0.35f);
        SnareRoll(Step(7, 8), Step(7, 12), kStepSeconds, 0.35f, 0.55f);
        SnareRoll(Step(7, 12), kBeatIn - 0.07, kStepSeconds / 2, 0.55f, 0.75f);
        score.fx.push_back({FxKind::Riser, BarTime(6), kBeatIn - BarTime(6) - 0.02, 0.4f});
        // The jolt at the end of the flight: a hit under it, with the kick, out of the roll.
        Accent(kMountainJoltHit, 0.85f, 0.5f, 1.0);
        score.kicks.push_back({kMountainJoltHit, 0.9f, 0.0f});
    }

    void Metaballs() {
        Accent(kBeatIn, 0.8f, 0.6f);
        Pads(8, 11, 0.75f, false);
        for (int bar = 8; bar < 12; ++bar) {
            float bright = BarTime(bar) >= kMetaballSwitch - 1.0 ? 0.8f : 0.45f;
            Beat(bar, kBeatIn, kTremble, 0.9f, true, true);
            Hats(bar, kBeatIn, kTremble, 0.55f, true, bar >= 10);
            Bass(bar, kBeatIn, kTremble, 0.8f, bright, false);
            Arp(bar, kBeatIn, kMetaballSwitch, 0.5f, 0.5f, 0);
            Arp(bar, kMetaballSwitch, kTremble, 0.55f, 0.85f, 0);
        }
        // After the switch a second arpeggio an octave up, offbeats only, answers the first.
        for (int bar = 10; bar < 12; ++bar)
            for (int s = 2; s < 16; s += 4) {
                double t = Step(bar, s);
                if (t > kMetaballSwitch && t < kTremble)
                    Note(score.arp, t, kStepSeconds, ChordAtBar(bar).voicing[3] + 24.0, 0.35f, 0.6f, 0.9f);
            }
        Accent(kMetaballSwitch, 0.7f, 0.55f);

        // Trembling: the dominant chord stuttered in thirty-second notes, growing into the cut.
        const Chord& a = ChordOf(ChordName::A);
        int n = 0;
        for (double t = kTremble; t < kLattice - 0.03; t += kStepSeconds / 2, ++n) {
            float v = 0.45f + 0.35f * static_cast<float>((t - kTremble) / (kLattice - kTremble));
            for (int k = 0; k < 4; ++k)
                score.stabs.push_back({t, kStepSeconds / 2 * 0.6, a.voicing[k] + 12.0, n == 0 ? 0.9f : v,
                                       (k % 2 ? 0.4f : -0.4f), 0.3f + 0.02f * n});
        }
        score.fx.push_back({FxKind::Impact, kTremble, 0.6, 0.45f});
        score.tremolo = {
            {0.0, 0.0}, {kTremble, 0.0}, {kTremble + 0.01, 0.6}, {kLattice - 0.02, 1.0}, {kLattice, 0.0}};
    }

    void Breakdown() {
        Accent(kLattice, 1.0f, 0.7f, 2.2);
        Pads(12, 15, 0.9f, true);
        Sub(12, 15, 0.7f);
        // Bells: the theme's answer, then the greetings stab as a full chord.
        for (int bar = 12; bar < 14; ++bar)
            Theme(bar, 1, score.bells, 0.0, 0.55f, 0.5f);
        Theme(15, 1, score.bells, 0.0, 0.55f, 0.6f);
        const Chord& gm = ChordOf(ChordName::Gm);
        for (int k = 0; k < 4; ++k) {
            score.bells.push_back({kGreetings, 1.5, gm.voicing[k] + 12.0, 0.7f, (k - 1.5f) * 0.3f, 0.8f});
            score.stabs.push_back({kGreetings, 0.3, gm.voicing[k] + 12.0, 0.85f, (k - 1.5f) * 0.3f, 0.9f});
        }
        score.bells.push_back({Step(14, 8), kBarSeconds / 2 - 0.02, 74.0, 0.5f, 0.2f, 0.5f});
        score.fx.push_back({FxKind::SnowBurst, kSnowBurst, 1.0, 0.75f});
        for (int bar = 14; bar < 16; ++bar) {
            Hats(bar, kGreetings, kLatticeFade, 0.3f, true, false);
            Arp(bar, kGreetings, kLatticeFade, 0.4f, 0.35f, 0);
        }
        SnareRoll(kLatticeFade, kCave - 0.12, kStepSeconds / 2, 0.5f, 0.85f);
        score.fx.push_back({FxKind::Riser, kLatticeFade, kCave - kLatticeFade - 0.07, 0.55f});
    }

    void Cave() {
        Accent(kCave, 1.0f, 0.7f);
        Hit(score.kicks, kCave, 1.0f);
        Pads(16, 23, 0.7f, false);
        for (int bar = 16; bar < 24; ++bar) {
            double end = kPullBack;
            Beat(bar, kCave, end, 1.0f, true, true);
            Hats(bar, kCave, end, 0.6f, true, true);
            Bass(bar, kCave, end, 0.85f, 0.55f + 0.03f * (bar - 16), true);
            Arp(bar, kCave, end, 0.35f, 0.6f, 1);
            Hook(bar, (bar % 4) == 3, 0.0, 0.75f, 0.55f);
        }
        score.fx.push_back({FxKind::Surge, kSurge1, kSurge1End - kSurge1, 0.8f});
        Accent(kHardHit, 1.0f, 0.8f, 2.0);
        score.fx.push_back({FxKind::Surge, kSurge2, kSurge2End - kSurge2, 0.6f});
        // Five audible jumps; the finale's impact is the sixth.
        score.fx.push_back({FxKind::SteppedRise, kPullBack, kFinale - kPullBack - 0.01, 0.85f});
    }

    void Finale() {
        // The cut into space is a downbeat of its own: kick, sub drop, crash and impact.
        Accent(kFinale, 1.0f, 1.0f, 2.4);
        score.kicks.push_back({kFinale, 1.0f, 0.0f});
        score.sub.push_back({kFinale, 1.2, static_cast<double>(ChordAtBar(24).bassRoot), 0.9f});
        Pads(24, 39, 0.75f, true);
        Sub(24, 25, 0.7f);
        double beatStart = BarTime(26);
        for (int bar = 24; bar < 26; ++bar) {
            Arp(bar, kFinale, 99.0, 0.45f, 0.5f, 1);
            Theme(bar, 0, score.bells, 12.0, 0.45f, 0.6f, kFinale + 0.1);
        }
        score.crashes.push_back({beatStart, 0.55f, 0.0f});
        score.fx.push_back({FxKind::ReverseCymbal, beatStart - 1.2, 1.2, 0.45f});
        score.fx.push_back({FxKind::ReverseCymbal, kCredits - 1.5, 1.5, 0.5f});
        // The space flight's beat is its own: octave bass, offbeat open hats, the arpeggio
        // an octave higher, and a soaring line instead of the cave's hook.
        for (int bar = 26; bar < 40; ++bar) {
            bool lift = bar == 32 || bar == 33; // kick rests for two bars before the credits
            Beat(bar, beatStart, kFadeOut, 1.0f, !lift, true);
            Hats(bar, beatStart, kFadeOut, 0.6f, bar >= 34, true);
            if (bar < 34)
                OctaveBass(bar, beatStart, kFadeOut, lift ? 0.65f : 0.85f, 0.75f);
            else
                Bass(bar, beatStart, kFadeOut, 0.85f, 0.7f, true);
            Arp(bar, beatStart, kFadeOut, lift ? 0.45f : 0.3f, 0.8f, bar < 34 ? 2 : 1);
        }
        for (int bar = 26; bar < 34; ++bar)
            SoaringLine(bar, 0.75f, 0.75f);
        // Each camera cut, as a 60 Hz display shows it, gets its accent.
        Accent(kSpaceCut1, 0.85f, 0.7f, 1.4);
        Accent(kSpaceCut2, 0.85f, 0.7f, 1.4);
        Accent(kSpaceCut3, 0.9f, 0.75f, 1.6);
        for (double cut : {kSpaceCut1, kSpaceCut2, kSpaceCut3})
            score.kicks.push_back({cut, 0.95f, 0.0f});
        score.fx.push_back({FxKind::Riser, BarTime(34), kCredits - BarTime(34) - 0.1, 0.45f});
        Hook(34, 1, 0.0, 0.8f, 0.7f);
        // Credits: the intro theme returns on the lead, doubled by the bells an octave up.
        Accent(kCredits, 0.65f, 0.65f);
        for (int bar = 35; bar < 40; ++bar) {
            Theme(bar, bar >= 37, score.lead, 0.0, 0.8f, 0.6f, kCredits);
            Theme(bar, bar >= 37, score.bells, 12.0, 0.35f, 0.5f, kCredits);
        }
        SnareRoll(Step(39, 8), kFadeOut - 0.07, kStepSeconds, 0.35f, 0.8f);
    }

    void Ending() {
        Accent(kFadeOut, 1.0f, 0.8f, 3.0);
        Hit(score.kicks, kFadeOut, 1.0f);
        const Chord& dm = ChordOf(ChordName::Dm);
        for (int k = 0; k < 4; ++k) {
            score.pad.push_back({kFadeOut, 3.0, static_cast<double>(dm.voicing[k]), 0.8f});
            score.pad.push_back({kFadeOut, 3.0, dm.voicing[k] + 12.0, 0.35f});
            score.bells.push_back({kFadeOut, 2.0, dm.voicing[k] + 12.0, 0.5f, (k - 1.5f) * 0.3f, 0.6f});
        }
        score.sub.push_back({kFadeOut, 3.0, 50.0, 0.8f});
    }

    void Mix() {
        const double quiet = 0.0;
        score.padCutoff = {{0.0, 300.0},       {BarTime(4), 1200.0},   {kBeatIn, 5000.0},
                           {kLattice, 2500.0}, {kLatticeFade, 6000.0}, {kCave - 0.05, 900.0},
                           {kCave, 5500.0},    {kFinale, 7000.0},      {kFadeOut, 7000.0},
                           {kDemoEnd, 1500.0}};
        score.padLevel = {{0.0, 0.8},   {kBeatIn, 1.0},  {kLattice, 0.72},
                          {kCave, 0.9}, {kFinale, 1.35}, {kFadeOut, 1.35}};
        score.padWidth = {{0.0, 0.5}, {kBeatIn, 0.6}, {kLattice, 0.7}, {kCave, 0.7}, {kFinale, 1.0}};
        score.arpCutoff = {{0.0, 500.0},       {kBeatIn, 3500.0}, {kMetaballSwitch, 6000.0},
                           {kLattice, 2000.0}, {kCave, 5000.0},   {kFinale, 6500.0}};
        score.arpLevel = {{0.0, 0.8}, {kBeatIn, 1.0}};
        // A breath before the cut into space: the mix dips for a moment, so the downbeat
        // on the cut lands on near silence.
        score.masterFade = {{0.0, 1.0},
                            {kFinale - 0.09, 1.0},
                            {kFinale - 0.06, 0.3},
                            {kFinale - 0.003, 0.3},
                            {kFinale, 1.0},
                            {kFadeOut, 1.0},
                            {kFadeOut + 1.0, 0.55},
                            {kFadeOut + 2.0, 0.22},
                            {kFadeOut + 2.8, 0.05},
                            {kDemoEnd - 0.3, quiet},
                            {kTrackSeconds, quiet}};
    }
};

} // namespace

Score Arrangement::Compose() {
    Composer c;
    c.Intro();
    c.Metaballs();
    c.Breakdown();
    c.Cave();
    c.Finale();
    c.Ending();
    c.Mix();
    return c.score;
}

} // namespace soundtrack
