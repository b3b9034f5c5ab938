// The measuring instruments the other soundtrack tests rely on, checked against signals whose
// loudness, peak and onsets are known: a meter that is wrong would pass a wrong track.
#include "LoudnessMeter.h"
#include "OnsetDetector.h"
#include "Random.h"
#include "StereoMeter.h"
#include "TruePeakMeter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

using namespace soundtrack;

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.141592653589793;

// Sine segments: {seconds, frequency, left dBFS, right dBFS}; -inf (or < -200) means silence.
struct Segment {
    double seconds, hz, leftDb, rightDb;
};

StereoBuffer Sines(std::initializer_list<Segment> segments, int rate = kRate) {
    StereoBuffer out;
    for (const Segment& s : segments) {
        size_t n = static_cast<size_t>(s.seconds * rate);
        double left = s.leftDb < -200 ? 0.0 : std::pow(10.0, s.leftDb / 20.0);
        double right = s.rightDb < -200 ? 0.0 : std::pow(10.0, s.rightDb / 20.0);
        for (size_t i = 0; i < n; ++i) {
            double v = std::sin(2.0 * kPi * s.hz * i / rate);
            out.left.push_back(static_cast<float>(v * left));
            out.right.push_back(static_cast<float>(v * right));
        }
    }
    return out;
}

} // namespace

struct LoudnessCase {
    const char* name;
    StereoBuffer (*signal)();
    double expectedLufs;
};

TEST(LoudnessMeterTest, MatchesReferenceSignals) {
    const LoudnessCase cases[] = {
        // A 1 kHz tone in both channels reads as its level in dBFS.
        {"1 kHz stereo at -23 dBFS",
         [] {
             return Sines({{10, 997, -23, -23}});
         },
         -23.0},
        {"1 kHz stereo at -20 dBFS",
         [] {
             return Sines({{10, 997, -20, -20}});
         },
         -20.0},
        // One channel alone carries half the power: 3 dB less.
        {"1 kHz left only at -20 dBFS",
         [] {
             return Sines({{10, 997, -20, -1000}});
         },
         -23.01},
        // The relative gate drops the quiet part: only the -23 dBFS part counts.
        {"gated quiet passage",
         [] {
             return Sines({{10, 997, -23, -23}, {10, 997, -43, -43}});
         },
         -23.0},
        // Two levels both above the relative gate average by power.
        {"two close levels",
         [] {
             return Sines({{10, 997, -20, -20}, {10, 997, -26, -26}});
         },
         -22.03},
    };
    for (const LoudnessCase& c : cases) {
        StereoBuffer signal = c.signal();
        EXPECT_NEAR(LoudnessMeter(signal, kRate).Integrated(), c.expectedLufs, 0.25) << c.name;
    }
}

// The recommendation tables the K-weighting filters for 48 kHz; the meter designs its filters for
// any rate, so at 48 kHz its reading of a sine must follow the tabled response.
double TabledKWeightingDb(double hz) {
    const double shelfB[3] = {1.53512485958697, -2.69169618940638, 1.19839281085285};
    const double shelfA[3] = {1.0, -1.69065929318241, 0.73248077421585};
    const double highB[3] = {1.0, -2.0, 1.0};
    const double highA[3] = {1.0, -1.99004745483398, 0.99007225036621};
    auto response = [&](const double* b, const double* a) {
        std::complex<double> z1 = std::polar(1.0, -2.0 * kPi * hz / 48000.0), z2 = z1 * z1;
        return std::abs((b[0] + b[1] * z1 + b[2] * z2) / (a[0] + a[1] * z1 + a[2] * z2));
    };
    return 20.0 * std::log10(response(shelfB, shelfA) * response(highB, highA));
}

TEST(LoudnessMeterTest, FollowsTheTabledKWeightingAt48kHz) {
    for (double hz : {40.0, 100.0, 500.0, 997.0, 2000.0, 4000.0, 10000.0}) {
        StereoBuffer signal = Sines({{5, hz, -20, -20}}, 48000);
        double expected = -0.691 - 20.0 + TabledKWeightingDb(hz);
        EXPECT_NEAR(LoudnessMeter(signal, 48000).Integrated(), expected, 0.1) << hz << " Hz";
    }
}

TEST(LoudnessMeterTest, SilenceAndSectionsAreMeasuredApart) {
    StereoBuffer silent = Sines({{5, 997, -1000, -1000}});
    EXPECT_EQ(LoudnessMeter(silent, kRate).Integrated(), LoudnessMeter::kSilent);

    StereoBuffer steps = Sines({{4, 997, -30, -30}, {4, 997, -15, -15}});
    LoudnessMeter meter(steps, kRate);
    EXPECT_NEAR(meter.IntegratedBetween(0.0, 4.0), -30.0, 0.2);
    EXPECT_NEAR(meter.IntegratedBetween(4.0, 8.0), -15.0, 0.2);
    EXPECT_EQ(meter.IntegratedBetween(3.0, 3.2), LoudnessMeter::kSilent); // shorter than one block
}

TEST(TruePeakMeterTest, FindsPeaksBetweenSamples) {
    // A quarter-rate sine sampled 45 degrees off its crests: samples reach only 0.707 of the peak.
    StereoBuffer signal;
    for (int i = 0; i < kRate; ++i) {
        float v = static_cast<float>(0.5 * std::sin(kPi / 2.0 * i + kPi / 4.0));
        signal.left.push_back(v);
        signal.right.push_back(0.0f);
    }
    EXPECT_NEAR(TruePeakMeter::SamplePeakDb(signal), 20.0 * std::log10(0.5) - 3.01, 0.05);
    EXPECT_NEAR(TruePeakMeter::MaximumDb(signal), 20.0 * std::log10(0.5), 0.3);

    // A low tone: true peak and sample peak agree.
    StereoBuffer low = Sines({{1, 220, -6, -12}});
    EXPECT_NEAR(TruePeakMeter::MaximumDb(low), -6.0, 0.05);
}

TEST(OnsetDetectorTest, LocatesStrikesInNoise) {
    // Quiet noise with decaying tone strikes at known, off-grid times.
    const double strikes[] = {0.75, 1.4137, 2.0021, 2.5, 3.1234};
    StereoBuffer signal(static_cast<size_t>(4.0 * kRate));
    Random noise(7);
    for (size_t i = 0; i < signal.Frames(); ++i) {
        float n = 0.01f * noise.Bipolar();
        signal.left[i] = n;
        signal.right[i] = n;
    }
    for (double t : strikes) {
        size_t start = static_cast<size_t>(std::lround(t * kRate));
        for (size_t i = 0; i < static_cast<size_t>(0.3 * kRate) && start + i < signal.Frames(); ++i) {
            double s = i / static_cast<double>(kRate);
            float v = static_cast<float>(0.5 * std::sin(2 * kPi * 600 * s) * std::exp(-s / 0.05) +
                                         0.2 * noise.Bipolar() * std::exp(-s / 0.01));
            signal.left[start + i] += v;
            signal.right[start + i] += v;
        }
    }
    OnsetDetector detector(signal, kRate);
    for (double t : strikes) {
        Onset o = detector.Near(t, 0.06);
        EXPECT_NEAR(o.time, t, 0.004) << "strike at " << t;
        EXPECT_GT(o.prominence, 5.0) << "strike at " << t;
    }
    // Between strikes there is nothing that stands out.
    EXPECT_LT(detector.Near(1.1, 0.06).prominence, 2.5);
}

TEST(StereoMeterTest, ReadsWidthCorrelationAndTopEndOfKnownSignals) {
    // The same tone in both channels is mono; half the level on one side leaves a side signal
    // 9.5 dB below the mid ((1 - 0.5) / (1 + 0.5) in amplitude).
    StereoFigures mono = StereoMeter::Measure(Sines({{2, 440, -12, -12}}), kRate, 0.0, 2.0);
    EXPECT_NEAR(mono.correlation, 1.0, 1e-6);
    EXPECT_LT(mono.sideToMidDb, -90.0);
    StereoFigures leaning = StereoMeter::Measure(Sines({{2, 440, -12, -18.02}}), kRate, 0.0, 2.0);
    EXPECT_NEAR(leaning.sideToMidDb, -9.54, 0.1);
    EXPECT_NEAR(leaning.correlation, 1.0, 1e-6); // one signal at two levels is still in phase

    // Independent noise in the two channels: uncorrelated, side and mid alike.
    StereoBuffer noise(2 * kRate);
    Random a(11), b(12);
    for (size_t i = 0; i < noise.Frames(); ++i) {
        noise.left[i] = 0.2f * a.Bipolar();
        noise.right[i] = 0.2f * b.Bipolar();
    }
    StereoFigures wide = StereoMeter::Measure(noise, kRate, 0.0, 2.0);
    EXPECT_NEAR(wide.correlation, 0.0, 0.03);
    EXPECT_NEAR(wide.sideToMidDb, 0.0, 0.3);
    EXPECT_NEAR(wide.lowCorrelation, 0.0, 0.15);
    // White noise has about (22050 - 6000) / 22050 of its power above 6 kHz: -1.4 dB.
    EXPECT_NEAR(wide.highShareDb, -1.4, 0.5);

    // A low tone has no top end; a tone above 6 kHz is all top end.
    EXPECT_LT(StereoMeter::Measure(Sines({{2, 200, -12, -12}}), kRate, 0.0, 2.0).highShareDb, -40.0);
    EXPECT_NEAR(StereoMeter::Measure(Sines({{2, 16000, -12, -12}}), kRate, 0.0, 2.0).highShareDb, 0.0, 0.3);
}
