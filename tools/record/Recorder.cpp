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

using Clock = std::chrono::steady_clock;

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

bool Recorder::Run(std::string& error) {
    stats_ = RecordStats{};
    const int64_t first = options_.FirstFrame();
    const int64_t end = options_.EndFrame();
    const int renderWidth = options_.width * options_.supersample;
    const int renderHeight = options_.height * options_.supersample;

    TemporaryFile temporary;
    if (!renderOnly) {
        temporary.path = options_.out + ".part";
        FILE* probe = std::fopen(temporary.path.c_str(), "wb");
        if (!probe) {
            error = "cannot write " + options_.out + ": " + std::strerror(errno);
            temporary.path.clear();
            return false;
        }
        std::fclose(probe);
    }
    SoundtrackReader soundtrack;
    if (!renderOnly &&
        !soundtrack.Open(kSoundtrackPath, options_.FrameSample(first, MovieWriter::kSampleRate), error))
        return false;

    const Clock::time_point startupBegin = Clock::now();
    OffscreenDemo demo;
    // With an alpha channel the frame is read back as it lies in the renderer's buffer.
    if (!demo.Open(renderWidth, renderHeight, kSeed, ColourBuffer::Rgba)) {
        char text[160];
        std::snprintf(text, sizeof text, "no offscreen picture of %dx%d (%s)", renderWidth, renderHeight,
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
    stats_.startupSeconds = Seconds(startupBegin, Clock::now());

    MovieWriter writer;
    if (!renderOnly) {
        MovieSettings settings;
        settings.finalPath = options_.out;
        settings.writePath = temporary.path;
        settings.width = options_.width;
        settings.height = options_.height;
        settings.sourceWidth = renderWidth;
        settings.sourceHeight = renderHeight;
        settings.fps = options_.fps;
        settings.quality = options_.quality;
        settings.preset = options_.preset;
        if (!writer.Open(settings, error)) {
            demo.Stop();
            return false;
        }
    }

    const size_t frameBytes = static_cast<size_t>(renderWidth) * renderHeight * 4;
    FrameQueue queue(std::clamp(kQueueBytes / frameBytes, kMinQueue, kMaxQueue), frameBytes);
    std::string encoderError;
    const int64_t maxSamples = options_.FrameSample(1, MovieWriter::kSampleRate) + 1;
    std::vector<int16_t> pcm(static_cast<size_t>(maxSamples) * MovieWriter::kChannels);
    std::thread encoder([&] {
        while (FrameBuffer* buffer = queue.TakeFilled()) {
            if (!renderOnly) {
                const int64_t samples = options_.FrameSample(buffer->frame + 1, MovieWriter::kSampleRate) -
                                        options_.FrameSample(buffer->frame, MovieWriter::kSampleRate);
                bool ok = writer.WriteFrame(buffer->pixels.data(), encoderError);
                if (ok) {
                    soundtrack.Read(pcm.data(), samples);
                    ok = writer.WriteSound(pcm.data(), samples, encoderError);
                }
                if (!ok) {
                    queue.Close();
                    return;
                }
            }
            queue.Release(buffer);
        }
        stats_.encoderCpuSeconds = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    });

    const Clock::time_point loopBegin = Clock::now();
    Clock::time_point spanBegin = loopBegin;
    double spanCpuBegin = 0.0;
    double drawingCpuBegin = 0.0;
    bool stopped = false;
    for (int64_t frame = 0; frame < end && !stopped; ++frame) {
        if (cancel && cancel->load()) {
            error = "interrupted";
            stopped = true;
            break;
        }
        if (frame == first) {
            spanBegin = Clock::now();
            spanCpuBegin = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
            drawingCpuBegin = DrawingCpuSeconds();
        }
        const Clock::time_point drawBegin = Clock::now();
        demo.Frame(options_.FrameMs(frame));
        glFinish();
        ++stats_.framesDrawn;
        if (frame >= first) {
            const Clock::time_point drawn = Clock::now();
            FrameBuffer* buffer = queue.AcquireFree();
            const Clock::time_point acquired = Clock::now();
            if (!buffer) {
                stopped = true; // the encoder failed; its error follows
                break;
            }
            if (!renderOnly) {
                glPixelStorei(GL_PACK_ALIGNMENT, 4);
                glReadPixels(0, 0, renderWidth, renderHeight, GL_BGRA, GL_UNSIGNED_BYTE,
                             buffer->pixels.data());
                if (onFrameRead)
                    onFrameRead(frame, buffer->pixels.data());
            }
            buffer->frame = frame;
            queue.Submit(buffer);
            const Clock::time_point read = Clock::now();
            stats_.renderSeconds += Seconds(drawBegin, drawn);
            stats_.waitSeconds += Seconds(drawn, acquired);
            stats_.readSeconds += Seconds(acquired, read);
            ++stats_.framesStored;
        }
        demo.Swap();
        if (onProgress)
            onProgress(frame + 1, end);
    }
    stats_.drawingCpuSeconds = DrawingCpuSeconds() - drawingCpuBegin - stats_.readSeconds;
    stats_.prerollSeconds = Seconds(loopBegin, spanBegin);
    queue.Finish();
    encoder.join();
    demo.Stop();
    if (!encoderError.empty())
        error = encoderError;
    if (stopped || !encoderError.empty())
        return false;

    if (!renderOnly) {
        if (!writer.Finish(error))
            return false;
        if (std::rename(temporary.path.c_str(), options_.out.c_str()) != 0) {
            error = "cannot rename " + temporary.path + " to " + options_.out + ": " + std::strerror(errno);
            return false;
        }
        temporary.keep = true;
        struct stat info;
        if (::stat(options_.out.c_str(), &info) == 0)
            stats_.fileBytes = info.st_size;
        stats_.convertSeconds = writer.convertSeconds();
        stats_.encodeSeconds = writer.encodeSeconds();
    }
    stats_.spanSeconds = Seconds(spanBegin, Clock::now());
    stats_.spanCpuSeconds = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - spanCpuBegin;
    return true;
}
