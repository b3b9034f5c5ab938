// The benchmark's quality figure: drawn pictures (bottom-up BGRA) against decoded ones
// (upright RGB), with known differences giving known PSNR, row order and channel order
// included.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "PictureComparison.h"

namespace {

constexpr int kWidth = 3;
constexpr int kHeight = 2;

// An upright RGB picture whose rows and channels all differ.
std::vector<uint8_t> Picture() {
    std::vector<uint8_t> rgb(kWidth * kHeight * 3);
    for (size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = static_cast<uint8_t>(20 + 37 * i);
    return rgb;
}

// The same picture as the recorder reads it back: last row first, B, G, R, A.
std::vector<uint8_t> AsDrawn(const std::vector<uint8_t>& rgb) {
    std::vector<uint8_t> bgra(kWidth * kHeight * 4);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const uint8_t* from = &rgb[(y * kWidth + x) * 3];
            uint8_t* to = &bgra[((kHeight - 1 - y) * kWidth + x) * 4];
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
            to[3] = 255;
        }
    return bgra;
}

double Db(double meanSquare) {
    return 10.0 * std::log10(255.0 * 255.0 / meanSquare);
}

TEST(PictureComparison, KnownDifferencesGiveTheirPsnr) {
    struct Case {
        const char* name;
        int red, green, blue; // added to every decoded pixel
        double rgbDb, lumaDb;
    };
    const double inf = INFINITY;
    const Case cases[] = {
        {"identical", 0, 0, 0, inf, inf},
        {"every channel one up", 1, 1, 1, Db(1.0), Db(1.0)},
        {"red three up", 3, 0, 0, Db(3.0), Db(std::pow(0.2126 * 3, 2))},
        {"blue four down", 0, 0, -4, Db(16.0 / 3), Db(std::pow(0.0722 * 4, 2))},
    };
    const std::vector<uint8_t> drawn = AsDrawn(Picture());
    for (const Case& c : cases) {
        std::vector<uint8_t> decoded = Picture();
        for (size_t i = 0; i < decoded.size(); i += 3) {
            decoded[i] = static_cast<uint8_t>(decoded[i] + c.red);
            decoded[i + 1] = static_cast<uint8_t>(decoded[i + 1] + c.green);
            decoded[i + 2] = static_cast<uint8_t>(decoded[i + 2] + c.blue);
        }
        PictureComparison comparison(kWidth, kHeight);
        comparison.Add(drawn.data(), decoded.data());
        comparison.Add(drawn.data(), decoded.data()); // a second picture alike keeps the mean
        EXPECT_EQ(comparison.pictures(), 2) << c.name;
        if (std::isinf(c.rgbDb)) {
            EXPECT_TRUE(std::isinf(comparison.PsnrRgb())) << c.name;
            EXPECT_TRUE(std::isinf(comparison.PsnrLuma())) << c.name;
        } else {
            EXPECT_NEAR(comparison.PsnrRgb(), c.rgbDb, 1e-6) << c.name;
            EXPECT_NEAR(comparison.PsnrLuma(), c.lumaDb, 1e-6) << c.name;
        }
    }
}

TEST(PictureComparison, PicturesAreMatchedRowForRowAndChannelForChannel) {
    const std::vector<uint8_t> decoded = Picture();
    std::vector<uint8_t> upsideDown = AsDrawn(decoded);
    std::vector<uint8_t> swapped = upsideDown;
    // Rows not flipped: the drawn picture taken as upright.
    for (int x = 0; x < kWidth * 4; ++x)
        std::swap(upsideDown[x], upsideDown[kWidth * 4 + x]);
    // Red and blue exchanged.
    for (size_t i = 0; i < swapped.size(); i += 4)
        std::swap(swapped[i], swapped[i + 2]);
    for (const std::vector<uint8_t>* wrong : {&upsideDown, &swapped}) {
        PictureComparison comparison(kWidth, kHeight);
        comparison.Add(wrong->data(), decoded.data());
        EXPECT_LT(comparison.PsnrRgb(), 20.0);
    }
}

TEST(PictureComparison, NoPictureGivesZero) {
    const PictureComparison comparison(kWidth, kHeight);
    EXPECT_EQ(comparison.PsnrRgb(), 0.0);
    EXPECT_EQ(comparison.PsnrLuma(), 0.0);
}

} // namespace
