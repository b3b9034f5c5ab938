// Decodes a list of JPEG pictures on a thread of its own, in list order, ahead of the
// loader that uploads them on the main thread: straight into the bottom-row-first
// R, G, B rows of the texture creation step, with the mipmap levels of those that get
// them. While the main thread uploads one picture and draws its loading step, the
// next ones are decoded. At most a byte budget of finished pictures waits at a time
// (one picture always may), which bounds the memory held ahead.
//
// The thread touches neither OpenGL nor the log. A picture it could not decode is one
// the loader reports as not opened; one it ran out of memory for is handed over as
// std::bad_alloc, so the loader fails as if it had run out itself; levels it had no
// memory for are left to the creation step, which makes them again. Start, IsNext,
// TakeNext and Stop are called from the main thread; the destructor stops the thread.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/JpegDecoder.h"
#include "resources/MipmapChain.h"

class PicturePrefetcher {
  public:
    struct Request {
        const char* path; // as the loader names it ("data\textures\font.jpg")
        bool mipmaps;     // whether its levels are made too
    };

    PicturePrefetcher() = default;
    ~PicturePrefetcher() { Stop(); }
    PicturePrefetcher(const PicturePrefetcher&) = delete;
    PicturePrefetcher& operator=(const PicturePrefetcher&) = delete;

    // Starts decoding `requests` in order (pictures larger than `maxSide` on a side are
    // refused, as the loader refuses them). False when no thread could be started: the
    // loader then decodes every picture itself.
    bool Start(const std::vector<Request>& requests, unsigned maxSide, size_t budgetBytes);
    bool running() const { return worker_.joinable(); }
    // Whether the next picture to be taken is the one named `path`.
    bool IsNext(const char* path) const;
    // Waits for the next picture and hands it over; false when it could not be decoded,
    // std::bad_alloc when the thread ran out of memory decoding it.
    bool TakeNext(JpegPicture& picture, MipmapChain& levels);
    // Stops the thread and releases every picture not taken.
    void Stop();

  private:
    enum class State { Waiting, Decoded, Failed, OutOfMemory, Taken };
    struct Slot {
        std::string path;
        std::string nativePath;
        bool mipmaps = false;
        State state = State::Waiting;
        JpegPicture picture;
        MipmapChain levels;
        size_t bytes = 0;
    };

    void Run();

    std::vector<Slot> slots_;
    size_t next_ = 0; // the next slot the loader takes
    unsigned maxSide_ = 0;
    size_t budget_ = 0;
    size_t held_ = 0; // bytes of decoded pictures not yet taken
    bool stopping_ = false;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::thread worker_;
};
