// One video file written with FFmpeg's libraries: H.264 (libx264) in yuv420p with
// limited range and BT.709 tags, AAC at 44100 Hz stereo, in MP4 or Matroska (picked by
// the final name's extension) but written under a temporary name. Pictures arrive as
// bottom-up BGRA rows, converted in one pass; pictures larger than the video
// (supersampling) are scaled down with swscale's area filter in the same pass. Everything is allocated by
// Open; WriteFrame and WriteSound reuse it. Used by one thread (the encoder thread).
#pragma once

#include <cstdint>
#include <string>

struct AVFormatContext;
struct AVCodecContext;
struct AVStream;
struct AVFrame;
struct AVPacket;
struct SwsContext;

struct MovieSettings {
    std::string finalPath; // picks the container
    std::string writePath; // the file actually written
    int width = 0;         // the video's size
    int height = 0;
    int sourceWidth = 0; // the pictures' size
    int sourceHeight = 0;
    int fps = 60;
    int quality = 18;
    std::string preset; // x264's preset; empty for x264's own default
};

class MovieWriter {
  public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;

    MovieWriter() = default;
    ~MovieWriter();
    MovieWriter(const MovieWriter&) = delete;
    MovieWriter& operator=(const MovieWriter&) = delete;

    // Creates the file and both encoders; false with a reason.
    bool Open(const MovieSettings& settings, std::string& error);
    // The next video frame from a bottom-up BGRA picture of the source size (read back
    // with GL_BGRA); the rows are read last first, without a copy.
    bool WriteFrame(const uint8_t* bottomUpBgra, std::string& error);
    // The next `frames` stereo frames of sound, interleaved 16-bit.
    bool WriteSound(const int16_t* pcm, int64_t frames, std::string& error);
    // Drains both encoders and completes the file; false with a reason.
    bool Finish(std::string& error);

    // Seconds spent so far in colour conversion and in encoding and writing.
    double convertSeconds() const { return convertSeconds_; }
    double encodeSeconds() const { return encodeSeconds_; }

  private:
    bool OpenVideo(std::string& error);
    bool OpenAudio(std::string& error);
    bool SendAudioFrame(int samples, std::string& error);
    // Sends a frame (nullptr to drain) and writes every packet the encoder has ready.
    bool Encode(AVCodecContext* codec, AVStream* stream, AVFrame* frame, std::string& error);
    void Close();

    MovieSettings settings_;
    AVFormatContext* format_ = nullptr;
    AVCodecContext* video_ = nullptr;
    AVCodecContext* audio_ = nullptr;
    AVStream* videoStream_ = nullptr;
    AVStream* audioStream_ = nullptr;
    AVFrame* picture_ = nullptr;
    AVFrame* sound_ = nullptr;
    AVPacket* packet_ = nullptr;
    SwsContext* scaler_ = nullptr;
    int64_t videoPts_ = 0;
    int64_t audioPts_ = 0;
    int soundFill_ = 0; // samples already in sound_
    bool headerWritten_ = false;
    double convertSeconds_ = 0.0;
    double encodeSeconds_ = 0.0;
};
