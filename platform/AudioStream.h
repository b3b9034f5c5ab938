// A streamed MP3 soundtrack: libmpg123 decodes the file from disk on a feeder thread
// into a small ring of PCM, and one SDL audio device (44100 Hz, stereo, 16-bit) plays
// the ring from its callback. The whole file is never held in memory. Open, Play and
// the destructor are called from the main thread; the feeder and the device's
// callback run on their own threads and share only the ring. Nothing is logged.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

class AudioStream {
  public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;

    // Opens the MP3 file at `path` (a native path) and an audio device, decodes the
    // first part of the file and leaves the device paused. nullptr when the file
    // cannot be decoded or no audio device can be opened.
    static AudioStream* Open(const char* path);
    // Stops playback at once and releases the decoder, the thread and the device.
    ~AudioStream();
    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;

    // Starts playback from the beginning of the file; the device's next buffer
    // (at most one buffer period, about 93 ms) already holds music.
    void Play();

  private:
    AudioStream() = default;
    bool Start(const char* path);
    // Decodes into the ring until it is full or the file ends; false at the end.
    bool Feed();
    void FeederLoop();
    static void DeviceCallback(void* self, uint8_t* stream, int bytes);
    void FillDeviceBuffer(int16_t* out, size_t frames);

    void* decoder_ = nullptr; // mpg123_handle
    uint32_t device_ = 0;     // SDL_AudioDeviceID; 0 while none is open
    bool audioStarted_ = false;
    std::thread feeder_;
    std::atomic<bool> stopFeeder_{false};
    std::atomic<bool> decodeEnded_{false};

    // Single-producer (feeder), single-consumer (callback) ring of interleaved frames;
    // the positions count frames since the start and only grow.
    std::vector<int16_t> ring_;
    size_t ringFrames_ = 0;
    std::atomic<uint64_t> writtenFrames_{0};
    std::atomic<uint64_t> readFrames_{0};
    std::vector<int16_t> decodeScratch_;
};
