// How close a recording's pictures are to the pictures drawn: the peak signal-to-noise
// ratio over every compared picture, of R, G and B together and of the luma (BT.709
// weights, 0 to 255) computed from both, so chroma subsampling shows in the first and
// mostly not in the second. The drawn pictures are bottom-up BGRA rows as read back,
// the decoded ones upright RGB rows as MovieReader gives them.
#pragma once

#include <cstdint>

class PictureComparison {
  public:
    PictureComparison(int width, int height) : width_(width), height_(height) {}

    void Add(const uint8_t* drawnBottomUpBgra, const uint8_t* decodedRgb);

    int pictures() const { return pictures_; }
    // In dB; infinite when every compared picture is identical, 0 before any is added.
    double PsnrRgb() const;
    double PsnrLuma() const;

  private:
    int width_;
    int height_;
    int pictures_ = 0;
    double rgbSquares_ = 0.0; // summed squared differences
    double lumaSquares_ = 0.0;
};
