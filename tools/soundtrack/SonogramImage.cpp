// Colours run from black through purple and orange to pale yellow over -100..0 dB. The loudness
// strip spans -40..-5 LUFS; its grey lines are -30, -20 and -10 LUFS, the green one the -14 LUFS
// target region's middle.
#include "SonogramImage.h"

#include "Fft.h"
#include "LoudnessMeter.h"
#include "Timeline.h"

#include "tools/common/PngFile.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace soundtrack {

namespace {

struct Rgb {
    unsigned char r, g, b;
};

// Blends between five stops, clamping v to 0..1. For v = 0.5 the scaled value is 2, which is
// exactly the third stop, (182, 54, 121).
Rgb Colour(double v) {
    static const double stops[5][3] = {
        {0, 0, 4}, {80, 18, 123}, {182, 54, 121}, {251, 136, 97}, {252, 253, 191}};
    v = std::clamp(v, 0.0, 1.0) * 4.0;
    // Capped at 3 so that v = 1 blends fully into the last stop instead of reading past the table.
    int i = std::min(3, static_cast<int>(v));
    double f = v - i;
    auto mix = [&](int c) {
        return static_cast<unsigned char>(stops[i][c] + (stops[i + 1][c] - stops[i][c]) * f);
    };
    return {mix(0), mix(1), mix(2)};
}

} // namespace

bool SonogramImage::Write(const StereoBuffer& audio, int sampleRate, const std::string& path) {
    const int width = kWidth;
    const int height = kSpectrumHeight + kLoudnessHeight;
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 3, 0);
    // Drops points outside the picture, so the drawing loops below can pass columns and rows
    // unchecked.
    auto put = [&](int x, int y, Rgb c) {
        if (x < 0 || x >= width || y < 0 || y >= height)
            return;
        size_t at = (static_cast<size_t>(y) * width + x) * 3;
        pixels[at] = c.r;
        pixels[at + 1] = c.g;
        pixels[at + 2] = c.b;
    };

    const size_t fftSize = 4096;
    // The time axis always covers kTrackSeconds: shorter audio leaves the rest near black, and
    // longer audio is not shown beyond that.
    const double secondsPerColumn = kTrackSeconds / width;
    std::vector<float> mono(audio.Frames());
    for (size_t i = 0; i < mono.size(); ++i)
        mono[i] = 0.5f * (audio.left[i] + audio.right[i]);
    std::vector<double> magnitudes;
    std::vector<float> frame(fftSize);
    const double lowHz = 30.0, highHz = 20000.0;
    for (int x = 0; x < width; ++x) {
        long centre = std::lround((x + 0.5) * secondsPerColumn * sampleRate);
        for (size_t i = 0; i < fftSize; ++i) {
            // Signed, because the first frames begin before the audio does; samples outside it are
            // read as silence.
            long at = centre - static_cast<long>(fftSize / 2) + static_cast<long>(i);
            frame[i] =
                (at >= 0 && at < static_cast<long>(mono.size())) ? mono[static_cast<size_t>(at)] : 0.0f;
        }
        Fft::HannMagnitudes(frame.data(), fftSize, magnitudes);
        for (int y = 0; y < kSpectrumHeight; ++y) {
            // Row 0 is 20 kHz and the last row 30 Hz. Equal steps in f are equal frequency ratios,
            // so the middle lies near 775 Hz.
            double f = static_cast<double>(kSpectrumHeight - 1 - y) / (kSpectrumHeight - 1);
            double hz = lowHz * std::pow(highHz / lowHz, f);
            // A fractional bin, blended from its two neighbours: 1000 Hz at 44100 Hz is bin 92.88,
            // so bin 93 weighs 88 %.
            double bin = hz * fftSize / sampleRate;
            // Stops one short of the last bin, because k + 1 is read as well.
            size_t k = std::min(magnitudes.size() - 2, static_cast<size_t>(bin));
            double frac = bin - k;
            double m = magnitudes[k] * (1.0 - frac) + magnitudes[k + 1] * frac;
            // A full-scale sine under a Hann window peaks at a quarter of the frame size, so it
            // lands at 0 dB. The tiny offset keeps the logarithm finite in silence.
            double db = 20.0 * std::log10(m / (fftSize / 4.0) + 1e-12);
            put(x, y, Colour((db + 100.0) / 100.0));
        }
    }

    auto columnOf = [&](double seconds) { return static_cast<int>(std::lround(seconds / secondsPerColumn)); };
    // Drawn after the spectrum, which would otherwise paint over the marks.
    for (const Cue& cue : kAccents)
        for (int y = 0; y < 10; ++y)
            put(columnOf(cue.time), y, Rgb{90, 255, 90});

    // Loudness strip.
    const int top = kSpectrumHeight;
    // Louder is higher up, and values off the scale stick to its edge. For -14 LUFS f is 26/35, so
    // the row is 118 above the bottom one, row 521 of the picture.
    auto rowOf = [&](double lufs) {
        double f = (std::clamp(lufs, -40.0, -5.0) + 40.0) / 35.0;
        return top + kLoudnessHeight - 1 - static_cast<int>(std::lround(f * (kLoudnessHeight - 1)));
    };
    for (double level : {-30.0, -20.0, -10.0})
        for (int x = 0; x < width; ++x)
            put(x, rowOf(level), Rgb{60, 60, 60});
    for (int x = 0; x < width; x += 2)
        put(x, rowOf(-14.0), Rgb{40, 140, 40});
    for (const Section& s : kSections)
        for (int y = top; y < height; y += 3)
            put(columnOf(s.start), y, Rgb{120, 120, 160});
    std::vector<double> momentary = LoudnessMeter(audio, sampleRate).Momentary();
    int previousRow = -1;
    for (size_t b = 0; b < momentary.size(); ++b) {
        // Shifts each value by 0.2 s to the middle of the 400 ms window that momentary loudness
        // covers.
        int x = columnOf(b * LoudnessMeter::kBlockHop + 0.2);
        int row = rowOf(momentary[b]);
        // Fills the column from the previous row to this one, so that steep changes stay a
        // connected line. The first value has no predecessor and is a single row.
        int from = previousRow < 0 ? row : std::min(row, previousRow);
        int to = previousRow < 0 ? row : std::max(row, previousRow);
        for (int y = from; y <= to; ++y)
            for (int dx = 0; dx < 2; ++dx)
                put(x + dx, y, Rgb{255, 220, 80});
        previousRow = row;
    }
    return WritePng(path, width, height, pixels);
}

} // namespace soundtrack
