// The embedded pictures: the configuration banner (107), the credits banner (112) and
// the picture of the initialisation-error dialog (105), drawn in floating point.
#pragma once

#include <string>

#include "Raster.h"

struct ArtFonts {
    std::string sans;
    std::string sansBold;
};

constexpr int kBannerWidth = 600;
constexpr int kBannerHeight = 40;
constexpr int kErrorPictureWidth = 100;
constexpr int kErrorPictureHeight = 126;

Canvas DrawConfigBanner(const ArtFonts& fonts);
Canvas DrawCreditsBanner(const ArtFonts& fonts);
Canvas DrawErrorPicture(const ArtFonts& fonts);
