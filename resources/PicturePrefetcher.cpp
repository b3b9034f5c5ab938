// PicturePrefetcher: one worker thread and a row of slots under one lock. A slot's
// picture is written by the worker before it publishes the slot and read by the main
// thread only after that, so the decoding itself runs without the lock.
#include "resources/PicturePrefetcher.h"

#include <new>
#include <system_error>
#include <utility>

#include "platform/FileSystem.h"

// Any earlier worker is joined before the slots are rebuilt, and the new one starts only once they
// are filled. The vector keeps its size while the thread runs, so paths can be read without the
// lock.
bool PicturePrefetcher::Start(const std::vector<Request>& requests, unsigned maxSide, size_t budgetBytes) {
    Stop();
    slots_.clear();
    slots_.resize(requests.size());
    for (size_t i = 0; i < requests.size(); ++i) {
        slots_[i].path = requests[i].path;
        slots_[i].nativePath = NativePath(requests[i].path);
        slots_[i].mipmaps = requests[i].mipmaps;
    }
    next_ = 0;
    maxSide_ = maxSide;
    budget_ = budgetBytes;
    held_ = 0;
    // An earlier Stop leaves this true, which would end the new worker at once.
    stopping_ = false;
    try {
        worker_ = std::thread(&PicturePrefetcher::Run, this);
    } catch (const std::system_error&) {
        slots_.clear();
        return false;
    }
    return true;
}

bool PicturePrefetcher::IsNext(const char* path) const {
    // Compares the text, not the pointers. running() stays true after the last picture is decoded,
    // until Stop joins the thread, so finished pictures can still be taken.
    return running() && path && next_ < slots_.size() && slots_[next_].path == path;
}

bool PicturePrefetcher::TakeNext(JpegPicture& picture, MipmapChain& levels) {
    std::unique_lock<std::mutex> lock(mutex_);
    // Needs a slot left to take, which IsNext confirms.
    Slot& slot = slots_[next_++];
    changed_.wait(lock, [&] { return slot.state != State::Waiting; });
    const State state = slot.state;
    picture = std::move(slot.picture);
    levels = std::move(slot.levels);
    slot.picture = JpegPicture{};
    slot.state = State::Taken;
    // Gives the bytes back to the budget; the notify below wakes a worker waiting for room.
    held_ -= slot.bytes;
    lock.unlock();
    changed_.notify_all();
    // Thrown after the slot is marked taken, so the next call moves on to the following picture.
    if (state == State::OutOfMemory)
        throw std::bad_alloc();
    return state == State::Decoded;
}

void PicturePrefetcher::Stop() {
    if (!worker_.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    // The worker looks at stopping_ only between pictures, so this may wait for one decode to
    // finish.
    worker_.join();
    slots_.clear(); // with every picture not taken
}

void PicturePrefetcher::Run() {
    for (Slot& slot : slots_) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // The budget is checked before decoding, so the total can pass it by one picture.
            // held_ == 0 lets a picture through whatever the budget, so the loader never waits for
            // one that cannot start.
            changed_.wait(lock, [this] { return stopping_ || held_ < budget_ || held_ == 0; });
            if (stopping_)
                return;
        }
        JpegPicture picture;
        MipmapChain levels;
        State state = State::Failed;
        try {
            if (DecodeJpegFile(slot.nativePath.c_str(), picture, maxSide_, JpegLayout::BottomUpRgb))
                state = State::Decoded;
        } catch (const std::bad_alloc&) {
            // Recorded for TakeNext to rethrow on the main thread; an exception leaving Run would
            // terminate the program.
            state = State::OutOfMemory;
        }
        if (state == State::Decoded && slot.mipmaps) {
            try {
                levels.Build(picture.pixels.data(), static_cast<int>(picture.width),
                             static_cast<int>(picture.height), 3);
            } catch (const std::bad_alloc&) {
                // No levels: the creation step makes them on the main thread.
            }
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Counted before the moves below empty both.
            slot.bytes = picture.pixels.size() + levels.bytes();
            slot.picture = std::move(picture);
            slot.levels = std::move(levels);
            slot.state = state;
            held_ += slot.bytes;
        }
        changed_.notify_all();
    }
}
