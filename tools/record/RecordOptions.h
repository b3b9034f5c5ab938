// The command line of the recorder: what to record (size, rate, part of the demo), how
// (quality, x264 preset, supersampling) and where (output file, data folder). Parsed once
// by the main thread before anything starts; a bad option is answered with one message.
#pragma once

#include <cstdint>
#include <string>

#include "scenes/DemoTimeline.h"

// The demo draws its last picture at this demo time and then ends.
constexpr int64_t kDemoEndMs = kTimelineEnd;

struct RecordOptions {
    int width = 1920;
    int height = 1080;
    int fps = 60;
    int quality = 18; // x264's constant rate factor: visually lossless for most pictures
    int supersample = 1;
    std::string preset = "ultrafast"; // x264's encoding time against file size: the fastest,
                                      // so recording costs little more than drawing
    int64_t fromMs = 0;
    int64_t toMs = kDemoEndMs;
    std::string out = "vemtra.mp4";
    std::string dataDir; // empty: data/ in the working directory

    // The frames of the recording, by their number n at demo time n * 1000 / fps: frames
    // from firstFrame on are stored, up to but not including endFrame. The end of the
    // demo includes its last picture, at or before kDemoEndMs.
    int64_t FirstFrame() const { return (fromMs * fps + 999) / 1000; }
    int64_t EndFrame() const {
        return toMs >= kDemoEndMs ? kDemoEndMs * fps / 1000 + 1 : (toMs * fps + 999) / 1000;
    }
    double FrameMs(int64_t frame) const { return static_cast<double>(frame) * 1000.0 / fps; }
    // The first audio sample at or after the start of frame n (44100 Hz), rounded.
    int64_t FrameSample(int64_t frame, int sampleRate) const {
        return (frame * sampleRate * 2 + fps) / (2 * fps);
    }
};

constexpr int kMaxWidth = 3840;
constexpr int kMaxHeight = 2160;
constexpr int kMinSide = 16;
constexpr int kMinFps = 24;
constexpr int kMaxFps = 240;
constexpr int kMinQuality = 0;
constexpr int kMaxQuality = 51;
constexpr int kMaxSupersample = 4;
// x264's presets, fastest first; at the same constant rate factor a slower one spends
// more encoding time for a smaller file.
constexpr const char* kX264Presets[] = {"ultrafast", "superfast", "veryfast", "faster",  "fast",
                                        "medium",    "slow",      "slower",   "veryslow"};

bool IsX264Preset(const std::string& name);
// The presets' names for messages: "ultrafast, superfast, ...".
std::string X264PresetList();

// Fills `options` from the arguments; an empty answer when they are all good, else the
// message for the user (without the program's name).
std::string ParseRecordOptions(int argc, char** argv, RecordOptions& options);

const char* RecordUsage();
