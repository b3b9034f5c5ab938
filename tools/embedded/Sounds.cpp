// Sound synthesis: a few additive voices with exponential envelopes, an echo, and a
// peak normaliser so nothing clips.
#include "Sounds.h"

#include <algorithm>
#include <cmath>

namespace {

// Synthesises short sounds into float buffers and encodes them as 16-bit WAVE bytes. Each maker
// allocates silence, lets the voices add themselves into it, then applies echo, normalising and
// fade in that order. Times are in seconds and become sample positions through kSoundRate. Voices
// may sum beyond 1, because the buffer is rescaled before EncodeWave clamps it.
constexpr double kTau = 6.283185307179586;

// Twelve notes make an octave, counted from note 69 at 440 Hz: note 81 gives 880 Hz and note 63
// about 311 Hz.
double MidiToHz(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// A bell-like pluck: fundamental with two overtones that fade faster.
void AddBell(std::vector<float>& out, double start, double length, double hz, double level) {
    const size_t first = static_cast<size_t>(start * kSoundRate);
    const size_t count = static_cast<size_t>(length * kSoundRate);
    // A voice that runs past the buffer is cut off there; the buffer never grows.
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSoundRate;
        // The 4 ms rise and 30 ms fall bring both ends of the note to zero, as a sudden step would
        // be heard as a click.
        const double attack = std::min(1.0, t / 0.004);
        const double release = std::min(1.0, (length - t) / 0.03);
        const double body = std::sin(kTau * hz * t) * std::exp(-t * 2.6);
        const double shine = 0.45 * std::sin(kTau * 2.0 * hz * t) * std::exp(-t * 6.0) +
                             0.2 * std::sin(kTau * 3.0 * hz * t) * std::exp(-t * 11.0);
        out[first + i] += static_cast<float>(level * attack * release * (body + shine));
    }
}

// A soft square-ish tone (odd harmonics) whose pitch can droop towards its end.
void AddBuzz(std::vector<float>& out, double start, double length, double hz, double droop, double level) {
    const size_t first = static_cast<size_t>(start * kSoundRate);
    const size_t count = static_cast<size_t>(length * kSoundRate);
    double phase = 0.0;
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSoundRate;
        const double u = t / length;
        // The droop grows with the square of the position: 0.10 lowers the pitch by 2.5% halfway
        // and by 10% at the end.
        const double pitch = hz * (1.0 - droop * u * u);
        // The phase is summed step by step because the pitch changes; computing it as pitch times
        // t would bend the pitch further than intended.
        phase += kTau * pitch / kSoundRate;
        const double attack = std::min(1.0, t / 0.006);
        const double envelope = attack * std::exp(-t * 2.2) * std::min(1.0, (length - t) / 0.06);
        // The last term sounds an octave below and repeats only every two turns of phase, so
        // wrapping phase at kTau would break it.
        const double wave = std::sin(phase) + std::sin(3 * phase) / 3.0 * 0.8 +
                            std::sin(5 * phase) / 5.0 * 0.5 + 0.6 * std::sin(phase * 0.5);
        out[first + i] += static_cast<float>(level * envelope * wave);
    }
}

void AddEcho(std::vector<float>& samples, double delay, float feedback) {
    const size_t offset = static_cast<size_t>(delay * kSoundRate);
    // Working forwards in place makes the echo repeat: with feedback 0.22 a sample returns at
    // 0.22, then 0.0484, and so on.
    for (size_t i = offset; i < samples.size(); ++i)
        samples[i] += samples[i - offset] * feedback;
}

void Normalize(std::vector<float>& samples, float peak) {
    float loudest = 0.0f;
    for (float s : samples)
        loudest = std::max(loudest, std::abs(s));
    // Silence is left as it is, which avoids dividing by zero; a quiet buffer is raised to the
    // peak as well as a loud one lowered.
    if (loudest > 0.0f)
        for (float& s : samples)
            s *= peak / loudest;
}

void FadeTail(std::vector<float>& samples, double seconds) {
    const size_t count = std::min(samples.size(), static_cast<size_t>(seconds * kSoundRate));
    // Counts back from the end, so the very last sample is multiplied by 0.
    for (size_t i = 0; i < count; ++i)
        samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(count);
}

} // namespace

std::vector<uint8_t> MakeFailureSound() {
    // Two falling notes a tritone apart, the second sagging: something went wrong.
    std::vector<float> samples(static_cast<size_t>(0.9 * kSoundRate), 0.0f);
    AddBuzz(samples, 0.00, 0.20, MidiToHz(69), 0.0, 0.5);
    // Starts as the first note ends and stops at 0.88 s, inside the 0.9 s buffer; the droop takes
    // it from about 311 to 280 Hz.
    AddBuzz(samples, 0.20, 0.68, MidiToHz(63), 0.10, 0.6);
    AddEcho(samples, 0.11, 0.22f);
    // Must follow the echo, which raises the level. The fade comes last and only lowers samples,
    // so the peak still holds.
    Normalize(samples, 0.7f);
    FadeTail(samples, 0.05);
    return EncodeWave(samples);
}

std::vector<uint8_t> MakeCreditsJingle() {
    // C major climbing up, a leading tone, and a ringing chord with a bass under it.
    std::vector<float> samples(static_cast<size_t>(3.2 * kSoundRate), 0.0f);
    const struct {
        double start, length;
        int note;
        double level;
    } notes[] = {
        {0.00, 0.30, 72, 0.5},  {0.12, 0.30, 76, 0.5},  {0.24, 0.30, 79, 0.5}, {0.36, 0.30, 84, 0.55},
        {0.54, 0.16, 83, 0.45}, {0.66, 0.16, 86, 0.45}, {0.80, 2.30, 72, 0.4}, {0.80, 2.30, 76, 0.4},
        {0.80, 2.30, 79, 0.4},  {0.80, 2.30, 84, 0.5},  {0.00, 0.50, 48, 0.5}, {0.54, 0.26, 43, 0.5},
        {0.80, 2.30, 48, 0.6},
    };
    // The chord notes end at 3.10 s, leaving the last 0.1 s of the buffer to the echo.
    for (const auto& n : notes)
        AddBell(samples, n.start, n.length, MidiToHz(n.note), n.level);
    AddEcho(samples, 0.16, 0.28f);
    Normalize(samples, 0.75f);
    FadeTail(samples, 0.08);
    return EncodeWave(samples);
}

std::vector<uint8_t> EncodeWave(const std::vector<float>& samples) {
    std::vector<uint8_t> file;
    auto put32 = [&file](uint32_t v) {
        // Low byte first, as RIFF requires, whatever the byte order of the machine.
        for (int i = 0; i < 4; ++i)
            file.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&file](uint16_t v) {
        file.push_back(static_cast<uint8_t>(v));
        file.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto putTag = [&file](const char* tag) { file.insert(file.end(), tag, tag + 4); };
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    putTag("RIFF");
    // The RIFF size leaves out its own 8 bytes of tag and size: the 44 header bytes less 8, plus
    // the samples.
    put32(36 + dataBytes);
    putTag("WAVE");
    putTag("fmt ");
    put32(16);
    put16(1); // PCM
    put16(1); // mono
    put32(kSoundRate);
    // Bytes per second, 44100 here, followed by the 2 bytes of one sample frame; both must change
    // with the sample format.
    put32(kSoundRate * 2);
    put16(2);
    put16(16);
    putTag("data");
    put32(dataBytes);
    for (float s : samples) {
        // Clamping first keeps an overshoot from wrapping to the opposite sign in 16 bits; -1
        // becomes -32767.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        put16(static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    return file;
}
