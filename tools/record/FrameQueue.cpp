// FrameQueue: two rings of buffer pointers under one lock.
#include "FrameQueue.h"

// Passes a fixed set of buffers round between two threads, with both rings and both flags under
// one mutex and one condition variable. A buffer goes from AcquireFree to Submit, then from
// TakeFilled to Release, and is in neither ring while a thread works on it. The pointers stay
// valid because buffers_ keeps its size.
FrameQueue::FrameQueue(size_t count, size_t bytes) : buffers_(count), free_(count), filled_(count) {
    for (FrameBuffer& buffer : buffers_) {
        buffer.pixels.assign(bytes, 0);
        free_.Push(&buffer);
    }
}

FrameBuffer* FrameQueue::AcquireFree() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return closed_ || !free_.empty(); });
    if (closed_)
        return nullptr;
    return free_.Pop();
}

void FrameQueue::Submit(FrameBuffer* buffer) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        filled_.Push(buffer);
    }
    changed_.notify_all();
}

void FrameQueue::Finish() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        finished_ = true;
    }
    changed_.notify_all();
}

FrameBuffer* FrameQueue::TakeFilled() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return closed_ || finished_ || !filled_.empty(); });
    // Finishing alone does not end the pictures: queued ones still come out first, whereas closing
    // drops them.
    if (closed_ || filled_.empty())
        return nullptr;
    return filled_.Pop();
}

void FrameQueue::Release(FrameBuffer* buffer) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        free_.Push(buffer);
    }
    changed_.notify_all();
}

void FrameQueue::Close() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        closed_ = true;
    }
    changed_.notify_all();
}
