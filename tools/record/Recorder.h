// The recording: the demo's real start-up and frames on an offscreen context at demo
// times frame / fps, every frame of the span read back into a FrameQueue buffer, and
// an encoder thread that turns them, with the soundtrack's matching samples, into the
// movie. Runs on the calling (main) thread in the run folder (data/ in the working
// directory); the output is written under a temporary name and renamed when complete,
// so a failed or interrupted recording leaves nothing under the output's name.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "RecordOptions.h"

class FrameQueue;
class MovieWriter;
class OffscreenDemo;
class SoundtrackReader;

struct RecordStats {
    int64_t framesDrawn = 0;
    int64_t framesStored = 0;
    double startupSeconds = 0.0;
    double prerollSeconds = 0.0;    // drawing the frames before the span
    double spanSeconds = 0.0;       // wall time from the span's first frame to the finished file
    double renderSeconds = 0.0;     // the span's frames: Update, Draw and glFinish
    double readSeconds = 0.0;       // the span's frames: glReadPixels
    double waitSeconds = 0.0;       // the renderer waiting for a free buffer
    double convertSeconds = 0.0;    // encoder thread: scaling and colour conversion
    double encodeSeconds = 0.0;     // encoder thread: H.264, sound and writing
    double spanCpuSeconds = 0.0;    // CPU time of the whole process (all threads) over the span
    double encoderCpuSeconds = 0.0; // CPU time of the encoder thread (libx264's own threads aside)
    // CPU time over the span of the drawing: the main thread less its CPU time in the
    // read-back, and the driver's rasteriser threads. The rest of spanCpuSeconds is the
    // recording's own.
    double drawingCpuSeconds = 0.0;
    int64_t fileBytes = 0;
};

class Recorder {
  public:
    using Clock = std::chrono::steady_clock;

    explicit Recorder(const RecordOptions& options) : options_(options) {}

    // Draw only: no read-back, no file (the benchmark's rendering alone).
    bool renderOnly = false;
    // Called on the main thread after every frame drawn, with the frames drawn so far
    // and the total (the frames before the span count: they take time too).
    std::function<void(int64_t done, int64_t total)> onProgress;
    // Called on the main thread with each stored frame's number and its picture as read
    // back (bottom-up BGRA rows of the drawn size), before the encoder takes it.
    std::function<void(int64_t frame, const uint8_t* bottomUpBgra)> onFrameRead;
    // Set from elsewhere (a signal) to stop; the run then fails as "interrupted".
    const std::atomic<bool>* cancel = nullptr;

    bool Run(std::string& error);
    // After a failed Run: the demo's start-up failed, and its log says why.
    bool startupFailed() const { return startupFailed_; }
    const RecordStats& stats() const { return stats_; }

  private:
    int RenderWidth() const { return options_.width * options_.supersample; }
    int RenderHeight() const { return options_.height * options_.supersample; }
    bool ProbeOutput(std::string& temporaryPath, std::string& error);
    bool StartDemo(OffscreenDemo& demo, std::string& error);
    bool OpenWriter(MovieWriter& writer, const std::string& temporaryPath, std::string& error);
    void Encode(FrameQueue& queue, MovieWriter& writer, SoundtrackReader& soundtrack, std::string& error);
    bool DrawFrames(OffscreenDemo& demo, FrameQueue& queue, std::string& error);
    bool StoreFrame(int64_t frame, Clock::time_point drawBegin, FrameQueue& queue, double& readCpuSeconds);
    bool FinishMovie(MovieWriter& writer, const std::string& temporaryPath, std::string& error);

    RecordOptions options_;
    RecordStats stats_;
    bool startupFailed_ = false;
    Clock::time_point spanBegin_{};
    double spanCpuBegin_ = 0.0;
};
