// A bounded queue of picture buffers between the renderer (main thread) and the
// encoder thread. All buffers are made once by the constructor and only passed back
// and forth afterwards, so recording allocates nothing per frame. The renderer takes
// a free buffer (waiting while the encoder is behind), fills it and submits it; the
// encoder takes the oldest filled one and gives it back when done.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

struct FrameBuffer {
    std::vector<uint8_t> pixels; // bottom-up BGRA rows, as glReadPixels gives them
    int64_t frame = 0;           // the demo frame it shows
};

class FrameQueue {
  public:
    FrameQueue(size_t count, size_t bytes);

    // Renderer: a free buffer, waiting for one; nullptr once the queue is closed.
    FrameBuffer* AcquireFree();
    void Submit(FrameBuffer* buffer);
    // Renderer: no more pictures will come (the encoder drains what is queued).
    void Finish();

    // Encoder: the oldest filled buffer, waiting for one; nullptr when finished and empty.
    FrameBuffer* TakeFilled();
    void Release(FrameBuffer* buffer);
    // Encoder: stop at once (an error); wakes a waiting renderer with nullptr.
    void Close();

  private:
    // A fixed ring of buffer pointers; it never holds more than all the buffers.
    class Ring {
      public:
        explicit Ring(size_t capacity) : slots_(capacity) {}
        bool empty() const { return count_ == 0; }
        void Push(FrameBuffer* buffer) {
            slots_[(head_ + count_) % slots_.size()] = buffer;
            ++count_;
        }
        FrameBuffer* Pop() {
            FrameBuffer* buffer = slots_[head_];
            head_ = (head_ + 1) % slots_.size();
            --count_;
            return buffer;
        }

      private:
        std::vector<FrameBuffer*> slots_;
        size_t head_ = 0;
        size_t count_ = 0;
    };

    std::vector<FrameBuffer> buffers_;
    Ring free_;
    Ring filled_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool finished_ = false;
    bool closed_ = false;
};
