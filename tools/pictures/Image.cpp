// Pixel storage, sampling, resizing, blurring and growing of the generator's pictures
// (see Image.h). Called by every picture family and by the contact sheet.
#include "Image.h"

#include "ParallelRows.h"

#include <algorithm>
#include <cmath>

namespace {

// Does the pixel work for colour pictures and single-channel masks: bilinear sampling, area
// averaging, blurring and growing. The samplers subtract the half-pixel centre offset before
// choosing four neighbours to mix. Parallel loops stay independent because each callback writes
// just its own row or column. Wrap corrects the negative remainder C++ gives for negative indices,
// so -1 becomes n - 1.
int Wrap(int v, int n) {
    v %= n;
    return v < 0 ? v + n : v;
}

// One box pass of half-width r over every row, then over every column, with running
// sums (constant cost per pixel whatever the radius).
void BoxPass(std::vector<float>& v, int w, int h, int r, bool wrap) {
    // The row pass needs its own output because the running sum still reads pixels behind x. The
    // column pass then writes back into v.
    std::vector<float> out(v.size());
    const float scale = 1.0f / float(2 * r + 1);
    // Without wrapping, the edge pixel repeats for every index beyond it, so the divisor stays 2r
    // + 1 at the borders too.
    auto index = [&](int i, int n) { return wrap ? Wrap(i, n) : std::clamp(i, 0, n - 1); };
    ForEachRow(h, [&](int y) {
        const float* row = &v[size_t(y) * w];
        float sum = 0;
        for (int k = -r; k <= r; ++k)
            sum += row[index(k, w)];
        for (int x = 0; x < w; ++x) {
            out[size_t(y) * w + x] = sum * scale;
            // Slides the window one pixel on: with r = 2 at x = 5, pixels 3 to 7 become 4 to 8.
            sum += row[index(x + r + 1, w)] - row[index(x - r, w)];
        }
    });
    // Columns: treat each column as a "row" of the transposed loop.
    ForEachRow(w, [&](int x) {
        float sum = 0;
        for (int k = -r; k <= r; ++k)
            sum += out[size_t(index(k, h)) * w + x];
        for (int y = 0; y < h; ++y) {
            v[size_t(y) * w + x] = sum * scale;
            sum += out[size_t(index(y + r + 1, h)) * w + x] - out[size_t(index(y - r, h)) * w + x];
        }
    });
}

} // namespace

Image::Image(int width, int height, Rgb fill)
    : width_(width), height_(height), pixels_(size_t(width) * height, fill) {}

// shade must tolerate concurrent calls. It may read this picture's own pixel (x, y), which still
// holds its old value, but neighbours may already be overwritten.
void Image::Fill(const std::function<Rgb(int x, int y)>& shade) {
    ForEachRow(height_, [&](int y) {
        for (int x = 0; x < width_; ++x)
            At(x, y) = shade(x, y);
    });
}

Rgb Image::SampleWrapped(float x, float y) const {
    x -= 0.5f;
    y -= 0.5f;
    // Floor, not truncation, keeps the fraction in 0..1 below zero: x = 0.2 becomes -0.3, so x0 =
    // -1 and fx = 0.7, mixing the last column with the first.
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    float fx = x - float(x0), fy = y - float(y0);
    int xa = Wrap(x0, width_), xb = Wrap(x0 + 1, width_);
    int ya = Wrap(y0, height_), yb = Wrap(y0 + 1, height_);
    Rgb top = Mix(At(xa, ya), At(xb, ya), fx);
    Rgb bottom = Mix(At(xa, yb), At(xb, yb), fx);
    return Mix(top, bottom, fy);
}

Rgb Image::SampleClamped(float x, float y) const {
    x = std::clamp(x - 0.5f, 0.0f, float(width_ - 1));
    y = std::clamp(y - 0.5f, 0.0f, float(height_ - 1));
    // Stopping at width - 2 keeps x1 inside: for width 4 and x = 4, x clamps to 3, x0 = 2 and fx =
    // 1, giving pixel 3. A one-pixel width uses column 0 twice.
    int x0 = std::min(int(x), width_ - 2 < 0 ? 0 : width_ - 2);
    int y0 = std::min(int(y), height_ - 2 < 0 ? 0 : height_ - 2);
    int x1 = std::min(x0 + 1, width_ - 1), y1 = std::min(y0 + 1, height_ - 1);
    float fx = x - float(x0), fy = y - float(y0);
    Rgb top = Mix(At(x0, y0), At(x1, y0), fx);
    Rgb bottom = Mix(At(x0, y1), At(x1, y1), fx);
    return Mix(top, bottom, fy);
}

Image Image::Resized(int width, int height) const {
    Image out(width, height);
    float sx = float(width_) / float(width), sy = float(height_) / float(height);
    out.Fill([&](int x, int y) {
        // Average the source pixels whose centres fall inside the target pixel.
        int xa = int(std::floor(x * sx)), xb = std::max(xa + 1, int(std::floor((x + 1) * sx)));
        // Taking at least one source row means enlarging repeats pixels instead of dividing by
        // zero.
        int ya = int(std::floor(y * sy)), yb = std::max(ya + 1, int(std::floor((y + 1) * sy)));
        Rgb sum;
        for (int yy = ya; yy < std::min(yb, height_); ++yy)
            for (int xx = xa; xx < std::min(xb, width_); ++xx)
                sum += At(xx, yy);
        // Divides by the clipped count, matching the pixels the loops summed.
        return sum * (1.0f / float((std::min(xb, width_) - xa) * (std::min(yb, height_) - ya)));
    });
    return out;
}

GreyImage::GreyImage(int width, int height, float fill)
    : width_(width), height_(height), values_(size_t(width) * height, fill) {}

float GreyImage::SampleClamped(float x, float y) const {
    x = std::clamp(x - 0.5f, 0.0f, float(width_ - 1));
    y = std::clamp(y - 0.5f, 0.0f, float(height_ - 1));
    // Truncation equals floor here because the clamp removed negatives.
    int x0 = int(x), y0 = int(y);
    int x1 = std::min(x0 + 1, width_ - 1), y1 = std::min(y0 + 1, height_ - 1);
    float fx = x - float(x0), fy = y - float(y0);
    float top = Lerp(At(x0, y0), At(x1, y0), fx);
    float bottom = Lerp(At(x0, y1), At(x1, y1), fx);
    return Lerp(top, bottom, fy);
}

GreyImage GreyImage::Blurred(float radius, bool wrap) const {
    GreyImage out = *this;
    // Three box passes of this half-width approximate a Gaussian of sigma = radius / 2.
    int r = std::max(1, int(std::lround(radius * 0.5f)));
    for (int pass = 0; pass < 3; ++pass)
        BoxPass(out.values_, width_, height_, r, wrap);
    return out;
}

GreyImage GreyImage::Grown(float radius) const {
    GreyImage out(width_, height_);
    // Weights reach zero at radius + 0.5, so this square covers every pixel that can contribute.
    int reach = int(std::ceil(radius)) + 1;
    ForEachRow(height_, [&](int y) {
        for (int x = 0; x < width_; ++x) {
            float best = 0;
            for (int dy = -reach; dy <= reach; ++dy) {
                for (int dx = -reach; dx <= reach; ++dx) {
                    float c = AtOrZero(x + dx, y + dy);
                    // Weights never exceed 1, so a value no larger than best cannot raise it.
                    if (c <= best)
                        continue;
                    float d = std::sqrt(float(dx * dx + dy * dy));
                    // With radius 3 the weight is 1 up to distance 2.5, 0.5 at 3 and 0 from 3.5.
                    // Taking the maximum keeps overlapping strokes from adding up.
                    best = std::max(best, c * Clamp01(radius + 0.5f - d));
                }
            }
            out.At(x, y) = best;
        }
    });
    return out;
}
