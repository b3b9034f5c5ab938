// MipmapChain: the levels in one buffer, each made from the one above it.
#include "resources/MipmapChain.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

bool IsPowerOfTwo(int n) {
    // Clearing the lowest set bit leaves 0 only for a power of two: 64 & 63 is 0, 96 & 95 is 64.
    // Zero would pass that test, hence n > 0.
    return n > 0 && (n & (n - 1)) == 0;
}

// Both sides halved: the rounded mean of each 2 x 2 block, channel by channel.
template <int Channels> void HalveBoth(const uint8_t* source, int width, int height, uint8_t* target) {
    const size_t sourceRow = static_cast<size_t>(width) * Channels;
    const size_t targetRow = sourceRow / 2;
    for (int y = 0; y < height / 2; ++y) {
        const uint8_t* upper = source + 2 * static_cast<size_t>(y) * sourceRow;
        const uint8_t* lower = upper + sourceRow;
        uint8_t* out = target + static_cast<size_t>(y) * targetRow;
        // x counts target bytes, so 2 * x is the block's left pixel: with 3 channels, x = 3 reads
        // from bytes 6 and 9, pixels 2 and 3.
        for (size_t x = 0; x < targetRow; x += Channels)
            for (int c = 0; c < Channels; ++c) {
                const unsigned sum = upper[2 * x + c] + upper[2 * x + Channels + c] + lower[2 * x + c] +
                                     lower[2 * x + Channels + c];
                // Adding 2 rounds halves up: a sum of 6 gives 2. Four times 255 still gives 255,
                // so the cast loses nothing.
                out[x + c] = static_cast<uint8_t>((sum + 2) >> 2);
            }
    }
}

// One side already 1: the mean of each pair of neighbours along the other, rounded down.
void HalveOne(const uint8_t* source, int pixels, int channels, uint8_t* target) {
    // With one side 1, `pixels` is the longer side's length, and packed rows make a column as
    // contiguous as a row.
    const size_t bytes = static_cast<size_t>(pixels / 2) * channels;
    for (size_t i = 0; i < bytes; i += channels)
        for (int c = 0; c < channels; ++c)
            target[i + c] = static_cast<uint8_t>((source[2 * i + c] + source[2 * i + channels + c]) >> 1);
}

void Halve(const uint8_t* source, int width, int height, int channels, uint8_t* target) {
    // Must come first: at height 1, HalveBoth would run no rows and write nothing.
    if (width == 1 || height == 1) {
        HalveOne(source, width * height, channels, target);
        return;
    }
    switch (channels) {
    case 1:
        HalveBoth<1>(source, width, height, target);
        break;
    case 2:
        HalveBoth<2>(source, width, height, target);
        break;
    case 3:
        HalveBoth<3>(source, width, height, target);
        break;
    default:
        HalveBoth<4>(source, width, height, target);
        break;
    }
}

} // namespace

MipmapChain::MipmapChain(MipmapChain&& other) noexcept {
    *this = std::move(other);
}

MipmapChain& MipmapChain::operator=(MipmapChain&& other) noexcept {
    if (this != &other) {
        // Zeroing the source's sizes and count along with its buffer makes its Matches false and
        // its Level null.
        buffer_ = std::exchange(other.buffer_, {});
        width_ = std::exchange(other.width_, 0);
        height_ = std::exchange(other.height_, 0);
        channels_ = std::exchange(other.channels_, 0);
        count_ = std::exchange(other.count_, 0);
    }
    return *this;
}

bool MipmapChain::Fits(int width, int height) {
    return IsPowerOfTwo(width) && IsPowerOfTwo(height);
}

void MipmapChain::Release() {
    buffer_ = std::vector<unsigned char>(); // its memory goes back too
    width_ = height_ = channels_ = count_ = 0;
}

bool MipmapChain::Build(const unsigned char* pixels, int width, int height, int channels) {
    // Emptying first means a refused picture or a failed allocation leaves no stale levels.
    Release();
    if (!pixels || !Fits(width, height) || channels < 1 || channels > 4)
        return false;
    size_t bytes = 0;
    int count = 0;
    // Sizes everything before writing, so the buffer never moves under the level pointers. An 8 x
    // 2 picture of 3 channels has levels 4 x 1, 2 x 1 and 1 x 1: 21 bytes.
    for (int w = width, h = height; w > 1 || h > 1; ++count) {
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
        bytes += static_cast<size_t>(w) * h * channels;
    }
    buffer_.resize(bytes); // a 1 x 1 picture has no level below it
    width_ = width;
    height_ = height;
    channels_ = channels;
    count_ = count;
    const unsigned char* above = pixels;
    unsigned char* level = buffer_.data();
    for (int w = width, h = height; w > 1 || h > 1;) {
        Halve(above, w, h, channels, level);
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
        above = level;
        // w and h are already halved, so this steps over the level just written, which is the next
        // one's source.
        level += static_cast<size_t>(w) * h * channels;
    }
    return true;
}

const unsigned char* MipmapChain::Level(int n, int& width, int& height) const {
    width = width_;
    height = height_;
    const unsigned char* level = buffer_.data();
    for (int i = 1; i <= n; ++i) {
        // Skips the level before, whose size is still in width and height. For level 3 of that 8 x
        // 2 picture: 12 + 6 = byte 18.
        if (i > 1)
            level += static_cast<size_t>(width) * height * channels_;
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
    }
    // An n out of range gives null, though width and height are overwritten all the same.
    return n >= 1 && n <= count_ ? level : nullptr;
}
