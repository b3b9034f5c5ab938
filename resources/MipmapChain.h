// The mipmap levels below a picture whose sides are powers of two, down to 1 x 1: each
// level half the one above it, every pixel the mean of the 2 x 2 pixels it covers (of
// 2 x 1 once a side is down to 1), rounded as gluBuild2DMipmaps rounds (halves up for
// four pixels, down for two), so the levels are the ones it would make. The loops are
// plain byte arithmetic over whole rows, for the compiler to vectorise. Pure CPU work on
// any thread: the picture prefetcher makes the levels beside the decoding, the texture
// creation step uploads them.
#pragma once

#include <cstddef>
#include <vector>

class MipmapChain {
  public:
    MipmapChain() = default;
    MipmapChain(MipmapChain&& other) noexcept;
    MipmapChain& operator=(MipmapChain&& other) noexcept;
    MipmapChain(const MipmapChain&) = delete;
    MipmapChain& operator=(const MipmapChain&) = delete;

    // True for the sides this chain is made for: powers of two.
    static bool Fits(int width, int height);
    // Makes the levels below a width x height picture of `channels` (1 to 4) bytes per
    // pixel, rows tightly packed. False, with no levels, when the sides are not powers of
    // two; std::bad_alloc, with no levels, when the memory for them is not there.
    bool Build(const unsigned char* pixels, int width, int height, int channels);
    void Release();

    // Whether the levels were made from a picture of this size and pixel size.
    bool Matches(int width, int height, int channels) const {
        return width_ > 0 && width == width_ && height == height_ && channels == channels_;
    }
    // Levels below the picture (0 when none were made).
    int count() const { return count_; }
    // Level n, 1 to count(), with its size.
    const unsigned char* Level(int n, int& width, int& height) const;
    // Bytes the levels take.
    size_t bytes() const { return buffer_.size(); }

  private:
    std::vector<unsigned char> buffer_; // all levels, level 1 first
    int width_ = 0;                     // of the picture itself
    int height_ = 0;
    int channels_ = 0;
    int count_ = 0;
};
