// Reads a video file back completely with libavformat and libavcodec, for the
// recorder's tests and frame extractor: what the container says about its streams,
// every picture as upright RGB (converted as the stream's colour tags say) and the
// sound as interleaved float samples, both after the container's edits (AAC priming
// removed). Single-threaded; a player's view of the file, independent of the writer.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct MovieContents {
    std::string error; // empty when the file was read completely
    int videoStreams = 0;
    int audioStreams = 0;
    std::string videoCodec; // libavcodec's names: "h264", "aac"
    std::string audioCodec;
    std::string pixelFormat; // "yuv420p"
    std::string colorRange;  // "tv" or "pc"
    std::string colorPrimaries;
    std::string colorTransfer;
    std::string colorSpace;
    int width = 0;
    int height = 0;
    double frameRate = 0.0;
    double containerSeconds = 0.0;
    double videoSeconds = 0.0; // the last picture's end
    int sampleRate = 0;
    int channels = 0;
    std::vector<std::vector<uint8_t>> pictures; // R, G, B rows, top row first
    std::vector<double> pictureTimes;           // seconds
    std::vector<float> sound;                   // interleaved
    double soundStart = 0.0;                    // the first sample's time, seconds
};

// Each picture, upright RGB rows, with its time in seconds.
using PictureSink =
    std::function<void(double seconds, const std::vector<uint8_t>& rgb, int width, int height)>;

// Reads the whole file. With a sink the pictures go to it instead of into the result
// (a whole movie's pictures do not fit in memory); their times are kept either way.
MovieContents ReadMovie(const std::string& path, const PictureSink& sink = nullptr);
