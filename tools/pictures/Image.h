// Image: an RGB picture of floats, top row first, as every picture family builds it
// before it is written as JPEG. GreyImage: one float channel, used for text coverage,
// masks and height fields. Both are plain value types owned by their creator.
#pragma once

#include "Colour.h"

#include <functional>
#include <vector>

class Image {
  public:
    Image() = default;
    Image(int width, int height, Rgb fill = {});

    int Width() const { return width_; }
    int Height() const { return height_; }
    Rgb& At(int x, int y) { return pixels_[size_t(y) * width_ + x]; }
    const Rgb& At(int x, int y) const { return pixels_[size_t(y) * width_ + x]; }

    // Sets every pixel from shade(x, y), rows in parallel.
    void Fill(const std::function<Rgb(int x, int y)>& shade);
    // Bilinear sample at pixel coordinates (pixel centres at +0.5), wrapping or clamping.
    Rgb SampleWrapped(float x, float y) const;
    Rgb SampleClamped(float x, float y) const;
    // Area-averaging resize, used for thumbnails.
    Image Resized(int width, int height) const;

  private:
    int width_ = 0, height_ = 0;
    std::vector<Rgb> pixels_;
};

class GreyImage {
  public:
    GreyImage() = default;
    GreyImage(int width, int height, float fill = 0);

    int Width() const { return width_; }
    int Height() const { return height_; }
    float& At(int x, int y) { return values_[size_t(y) * width_ + x]; }
    float At(int x, int y) const { return values_[size_t(y) * width_ + x]; }
    // Value at integer coordinates outside the picture: 0.
    float AtOrZero(int x, int y) const {
        return (x < 0 || y < 0 || x >= width_ || y >= height_) ? 0.0f : At(x, y);
    }
    float SampleClamped(float x, float y) const;

    // Gaussian-like blur (three box passes) with the given radius in pixels.
    GreyImage Blurred(float radius, bool wrap) const;
    // Soft outline: coverage grown by `radius` pixels with a one-pixel soft edge.
    GreyImage Grown(float radius) const;

  private:
    int width_ = 0, height_ = 0;
    std::vector<float> values_;
};
