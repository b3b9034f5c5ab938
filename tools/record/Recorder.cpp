// Recorder: start-up, the frame loop and the encoder thread. The renderer only waits
// when every buffer is queued; the encoder thread owns the movie writer and the
// soundtrack reader while it runs.
#include "Recorder.h"

#include <GL/gl.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <thread>
#include <vector>

#include "FrameQueue.h"
#include "MovieWriter.h"
#include "SoundtrackReader.h"
#include "ThreadCpu.h"
#include "app/shell/OffscreenDemo.h"

namespace {

using Clock = Recorder::Clock;

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// CPU seconds of the process or of the calling thread: on a shared machine they show
// the work done where the wall clock shows the neighbours' load too.
double CpuSeconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return now.tv_sec + now.tv_nsec * 1e-9;
}

// CPU seconds of the drawing so far: the calling (main) thread and the renderer's
// rasteriser threads.
double DrawingCpuSeconds() {
    return CpuSeconds(CLOCK_THREAD_CPUTIME_ID) + ThreadsCpuSeconds(kRasteriserThreadPrefix);
}

const char* const kSoundtrackPath = "data/music/kelvaron.mp3";
constexpr unsigned kSeed = 1;
// Enough buffers to ride out a slow frame on either side, within this much memory.
constexpr size_t kQueueBytes = size_t(512) << 20;
constexpr size_t kMinQueue = 2;
constexpr size_t kMaxQueue = 4;

// Removes the temporary file unless the recording was completed.
struct TemporaryFile {
    std::string path;
    bool keep = false;
    ~TemporaryFile() {
        if (!path.empty() && !keep)
            std::remove(path.c_str());
    }
};

} // namespace

// The recording's steps, in order: the output's temporary file, the soundtrack, the
// demo's start-up, the movie writer, then the frames drawn here and encoded on a
// thread of their own, and the finished file.
bool Recorder::Run(std::string& error) {
    stats_ = RecordStats{};
    TemporaryFile temporary;
    if (!renderOnly && !ProbeOutput(temporary.path, error))
        return false;
    SoundtrackReader soundtrack;
    if (!renderOnly &&
        !soundtrack.Open(kSoundtrackPath,
                         options_.FrameSample(options_.FirstFrame(), MovieWriter::kSampleRate), error))
        return false;
    OffscreenDemo demo;
    if (!StartDemo(demo, error))
        return false;
    MovieWriter writer;
    if (!renderOnly && !OpenWriter(writer, temporary.path, error)) {
        demo.Stop();
        return false;
    }
    const size_t frameBytes = static_cast<size_t>(RenderWidth()) * RenderHeight() * 4;
    FrameQueue queue(std::clamp(kQueueBytes / frameBytes, kMinQueue, kMaxQueue), frameBytes);
    std::string encoderError;
    std::thread encoder([&] { Encode(queue, writer, soundtrack, encoderError); });
    const bool drawn = DrawFrames(demo, queue, error);
    queue.Finish();
    encoder.join();
    demo.Stop();
    if (!encoderError.empty())
        error = encoderError;
    if (!drawn || !encoderError.empty())
        return false;
    if (!renderOnly && !FinishMovie(writer, temporary.path, error))
        return false;
    temporary.keep = !renderOnly;
    stats_.spanSeconds = Seconds(spanBegin_, Clock::now());
    stats_.spanCpuSeconds = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - spanCpuBegin_;
    return true;
}

// The output's temporary name, written once to learn early that it can be.
bool Recorder::ProbeOutput(std::string& temporaryPath, std::string& error) {
    temporaryPath = options_.out + ".part";
    FILE* probe = std::fopen(temporaryPath.c_str(), "wb");
    if (!probe) {
        error = "cannot write " + options_.out + ": " + std::strerror(errno);
        temporaryPath.clear();
        return false;
    }
    std::fclose(probe);
    return true;
}

bool Recorder::StartDemo(OffscreenDemo& demo, std::string& error) {
    const Clock::time_point begin = Clock::now();
    // With an alpha channel the frame is read back as it lies in the renderer's buffer.
    if (!demo.Open(RenderWidth(), RenderHeight(), kSeed, ColourBuffer::Rgba)) {
        char text[160];
        std::snprintf(text, sizeof text, "no offscreen picture of %dx%d (%s)", RenderWidth(), RenderHeight(),
                      demo.error());
        error = text;
        return false;
    }
    if (!demo.Start()) {
        error = "the demo's start-up failed (see VemtraLog.txt)";
        startupFailed_ = true;
        demo.Stop();
        return false;
    }
    stats_.startupSeconds = Seconds(begin, Clock::now());
    return true;
}

bool Recorder::OpenWriter(MovieWriter& writer, const std::string& temporaryPath, std::string& error) {
    MovieSettings settings;
    settings.finalPath = options_.out;
    settings.writePath = temporaryPath;
    settings.width = options_.width;
    settings.height = options_.height;
    settings.sourceWidth = RenderWidth();
    settings.sourceHeight = RenderHeight();
    settings.fps = options_.fps;
    settings.quality = options_.quality;
    settings.preset = options_.preset;
    return writer.Open(settings, error);
}

// The encoder thread: each stored frame with its share of the soundtrack, in order.
void Recorder::Encode(FrameQueue& queue, MovieWriter& writer, SoundtrackReader& soundtrack,
                      std::string& error) {
    const int64_t maxSamples = options_.FrameSample(1, MovieWriter::kSampleRate) + 1;
    std::vector<int16_t> pcm(static_cast<size_t>(maxSamples) * MovieWriter::kChannels);
    while (FrameBuffer* buffer = queue.TakeFilled()) {
        if (!renderOnly) {
            const int64_t samples = options_.FrameSample(buffer->frame + 1, MovieWriter::kSampleRate) -
                                    options_.FrameSample(buffer->frame, MovieWriter::kSampleRate);
            bool ok = writer.WriteFrame(buffer->pixels.data(), error);
            if (ok) {
                soundtrack.Read(pcm.data(), samples);
                ok = writer.WriteSound(pcm.data(), samples, error);
            }
            if (!ok) {
                queue.Close();
                return;
            }
        }
        queue.Release(buffer);
    }
    stats_.encoderCpuSeconds = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
}

// Every frame up to the span's end; those of the span go to the queue. False when it
// stopped early (cancelled, or the encoder failed and closed the queue).
bool Recorder::DrawFrames(OffscreenDemo& demo, FrameQueue& queue, std::string& error) {
    const int64_t first = options_.FirstFrame();
    const int64_t end = options_.EndFrame();
    const Clock::time_point loopBegin = Clock::now();
    spanBegin_ = loopBegin;
    spanCpuBegin_ = 0.0;
    double drawingCpuBegin = 0.0;
    double readCpuSeconds = 0.0; // the main thread's CPU time in the read-back
    bool stopped = false;
    for (int64_t frame = 0; frame < end && !stopped; ++frame) {
        if (cancel && cancel->load()) {
            error = "interrupted";
            stopped = true;
            break;
        }
        if (frame == first) {
            spanBegin_ = Clock::now();
            spanCpuBegin_ = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
            drawingCpuBegin = DrawingCpuSeconds();
        }
        const Clock::time_point drawBegin = Clock::now();
        demo.Frame(options_.FrameMs(frame));
        glFinish();
        ++stats_.framesDrawn;
        if (frame >= first && !StoreFrame(frame, drawBegin, queue, readCpuSeconds)) {
            stopped = true; // the encoder failed; its error follows
            break;
        }
        demo.Swap();
        if (onProgress)
            onProgress(frame + 1, end);
    }
    stats_.drawingCpuSeconds = DrawingCpuSeconds() - drawingCpuBegin - readCpuSeconds;
    stats_.prerollSeconds = Seconds(loopBegin, spanBegin_);
    return !stopped;
}

// One drawn frame of the span into a free buffer of the queue; false when the queue
// was closed.
bool Recorder::StoreFrame(int64_t frame, Clock::time_point drawBegin, FrameQueue& queue,
                          double& readCpuSeconds) {
    const Clock::time_point drawn = Clock::now();
    FrameBuffer* buffer = queue.AcquireFree();
    const Clock::time_point acquired = Clock::now();
    if (!buffer)
        return false;
    const double readCpuBegin = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    if (!renderOnly) {
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, RenderWidth(), RenderHeight(), GL_BGRA, GL_UNSIGNED_BYTE, buffer->pixels.data());
        if (onFrameRead)
            onFrameRead(frame, buffer->pixels.data());
    }
    buffer->frame = frame;
    queue.Submit(buffer);
    readCpuSeconds += CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - readCpuBegin;
    const Clock::time_point read = Clock::now();
    stats_.renderSeconds += Seconds(drawBegin, drawn);
    stats_.waitSeconds += Seconds(drawn, acquired);
    stats_.readSeconds += Seconds(acquired, read);
    ++stats_.framesStored;
    return true;
}

// The writer's last packets, and the file under its own name.
bool Recorder::FinishMovie(MovieWriter& writer, const std::string& temporaryPath, std::string& error) {
    if (!writer.Finish(error))
        return false;
    if (std::rename(temporaryPath.c_str(), options_.out.c_str()) != 0) {
        error = "cannot rename " + temporaryPath + " to " + options_.out + ": " + std::strerror(errno);
        return false;
    }
    struct stat info;
    if (::stat(options_.out.c_str(), &info) == 0)
        stats_.fileBytes = info.st_size;
    stats_.convertSeconds = writer.convertSeconds();
    stats_.encodeSeconds = writer.encodeSeconds();
    return true;
}
