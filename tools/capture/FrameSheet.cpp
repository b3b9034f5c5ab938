// FrameSheet: tiles and labels; see FrameSheet.h. The digits come from a 3 x 5 pixel
// font drawn at four times its size, so the tool needs no font files.
#include "FrameSheet.h"

#include <algorithm>
#include <cstdio>

#include "tools/common/PngFile.h"

namespace {

constexpr int kGap = 4;
constexpr int kLabelHeight = 28;
constexpr int kDot = 4; // font pixel size in sheet pixels

// Rows of the digits 0-9, top row first; bit 2 is the left column.
constexpr unsigned char kDigits[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

} // namespace

FrameSheet::FrameSheet(int width, int height, int columns)
    : width_(width), height_(height), columns_(columns < 1 ? 1 : columns) {}

void FrameSheet::Add(const std::vector<unsigned char>& rgb, long ms) {
    frames_.push_back(rgb);
    labels_.push_back(ms);
}

bool FrameSheet::Write(const std::string& path) const {
    if (frames_.empty())
        return false;
    const int count = static_cast<int>(frames_.size());
    const int columns = count < columns_ ? count : columns_;
    const int rows = (count + columns - 1) / columns;
    const int cellW = width_ + kGap, cellH = height_ + kLabelHeight + kGap;
    const int sheetW = columns * cellW + kGap, sheetH = rows * cellH + kGap;
    // A mid-grey background, rows from the top.
    std::vector<unsigned char> sheet(static_cast<size_t>(sheetW) * sheetH * 3, 64);
    auto pixel = [&](int x, int yFromTop) {
        return &sheet[(static_cast<size_t>(yFromTop) * sheetW + x) * 3];
    };
    for (int i = 0; i < count; ++i) {
        const int left = kGap + (i % columns) * cellW, top = kGap + (i / columns) * cellH;
        const std::vector<unsigned char>& frame = frames_[i];
        for (int y = 0; y < height_; ++y) {
            const unsigned char* row = &frame[static_cast<size_t>(y) * width_ * 3];
            std::copy(row, row + width_ * 3, pixel(left, top + y));
        }
        char text[16];
        const int length = std::snprintf(text, sizeof text, "%ld", labels_[i]);
        for (int c = 0; c < length; ++c) {
            if (text[c] < '0' || text[c] > '9')
                continue;
            const unsigned char* glyph = kDigits[text[c] - '0'];
            for (int gy = 0; gy < 5; ++gy)
                for (int gx = 0; gx < 3; ++gx) {
                    if (!(glyph[gy] & (4 >> gx)))
                        continue;
                    for (int dy = 0; dy < kDot; ++dy)
                        for (int dx = 0; dx < kDot; ++dx) {
                            unsigned char* p = pixel(left + 2 + (c * 4 + gx) * kDot + dx,
                                                     top + height_ + 4 + gy * kDot + dy);
                            p[0] = p[1] = p[2] = 235;
                        }
                }
        }
    }
    return WritePng(path, sheetW, sheetH, sheet);
}
