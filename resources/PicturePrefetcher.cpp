// PicturePrefetcher: one worker thread and a row of slots under one lock. A slot's
// picture is written by the worker before it publishes the slot and read by the main
// thread only after that, so the decoding itself runs without the lock.
#include "resources/PicturePrefetcher.h"

#include <cstdlib>
#include <system_error>

#include "platform/FileSystem.h"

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
    return running() && path && next_ < slots_.size() && slots_[next_].path == path;
}

bool PicturePrefetcher::TakeNext(JpegPicture& picture, MipmapChain& levels) {
    std::unique_lock<std::mutex> lock(mutex_);
    Slot& slot = slots_[next_++];
    changed_.wait(lock, [&] { return slot.state != State::Waiting; });
    const bool decoded = slot.state == State::Decoded;
    picture = slot.picture;
    levels = std::move(slot.levels);
    slot.picture = JpegPicture{};
    slot.state = State::Taken;
    held_ -= slot.bytes;
    lock.unlock();
    changed_.notify_all();
    return decoded;
}

void PicturePrefetcher::Stop() {
    if (!worker_.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    worker_.join();
    for (Slot& slot : slots_) {
        std::free(slot.picture.pixels);
        slot.picture = JpegPicture{};
        slot.levels.Release();
    }
    slots_.clear();
}

void PicturePrefetcher::Run() {
    for (Slot& slot : slots_) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            changed_.wait(lock, [this] { return stopping_ || held_ < budget_ || held_ == 0; });
            if (stopping_)
                return;
        }
        JpegPicture picture;
        MipmapChain levels;
        const bool decoded =
            DecodeJpegFile(slot.nativePath.c_str(), picture, maxSide_, JpegLayout::BottomUpRgb);
        if (decoded && slot.mipmaps)
            levels.Build(picture.pixels, static_cast<int>(picture.width), static_cast<int>(picture.height),
                         3);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            slot.picture = picture;
            slot.levels = std::move(levels);
            slot.bytes = static_cast<size_t>(picture.width) * picture.height * 3 + slot.levels.bytes();
            slot.state = decoded ? State::Decoded : State::Failed;
            held_ += slot.bytes;
        }
        changed_.notify_all();
    }
}
