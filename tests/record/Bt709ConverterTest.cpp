// The recorder's colour conversion: exact levels of known colours, the picture turned
// upright, chroma as the mean of its 2 x 2 pixels, and agreement with swscale's
// conversion of the same picture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Bt709Converter.h"

extern "C" {
#include <libswscale/swscale.h>
}

namespace {

struct Planes {
    Planes(int width, int height)
        : width(width), height(height), y(width * height), cb(width * height / 4), cr(width * height / 4) {}
    PlanarPicture Picture() { return {y.data(), cb.data(), cr.data(), width, width / 2, width / 2}; }
    int width, height;
    std::vector<uint8_t> y, cb, cr;
};

// Bottom-up BGRA rows of one colour.
std::vector<uint8_t> Uniform(int width, int height, int r, int g, int b) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = static_cast<uint8_t>(b);
        pixels[i + 1] = static_cast<uint8_t>(g);
        pixels[i + 2] = static_cast<uint8_t>(r);
        pixels[i + 3] = 0; // alpha is whatever the renderer left there
    }
    return pixels;
}

// The BT.709 levels in floating point, for a full-range colour.
void Reference(double r, double g, double b, double& y, double& cb, double& cr) {
    const double luma = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    y = 16.0 + 219.0 / 255.0 * luma;
    cb = 128.0 + 224.0 / 255.0 * (b - luma) / 1.8556;
    cr = 128.0 + 224.0 / 255.0 * (r - luma) / 1.5748;
}

TEST(Bt709Converter, KnownColoursGetTheirLevels) {
    struct Case {
        const char* name;
        int r, g, b;
        int y, cb, cr; // the levels as tables of BT.709 give them
    };
    const Case cases[] = {
        {"black", 0, 0, 0, 16, 128, 128},       {"white", 255, 255, 255, 235, 128, 128},
        {"grey", 128, 128, 128, 126, 128, 128}, {"red", 255, 0, 0, 63, 102, 240},
        {"green", 0, 255, 0, 173, 42, 26},      {"blue", 0, 0, 255, 32, 240, 118},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> pixels = Uniform(4, 2, c.r, c.g, c.b);
        Planes out(4, 2);
        Bt709Converter::Convert(pixels.data(), 4, 2, out.Picture());
        for (uint8_t y : out.y)
            EXPECT_EQ(y, c.y) << c.name;
        for (size_t i = 0; i < out.cb.size(); ++i) {
            EXPECT_EQ(out.cb[i], c.cb) << c.name;
            EXPECT_EQ(out.cr[i], c.cr) << c.name;
        }
    }
}

TEST(Bt709Converter, EveryLevelIsTheNearestStep) {
    // Greys and ramps of each primary: within half a step of the exact level (plus the
    // fixed point's last bit).
    for (int v = 0; v <= 255; ++v) {
        const int colours[4][3] = {{v, v, v}, {v, 0, 0}, {0, v, 0}, {0, 0, v}};
        for (const auto& colour : colours) {
            const std::vector<uint8_t> pixels = Uniform(2, 2, colour[0], colour[1], colour[2]);
            Planes out(2, 2);
            Bt709Converter::Convert(pixels.data(), 2, 2, out.Picture());
            double y, cb, cr;
            Reference(colour[0], colour[1], colour[2], y, cb, cr);
            EXPECT_NEAR(out.y[0], y, 0.51) << colour[0] << "," << colour[1] << "," << colour[2];
            EXPECT_NEAR(out.cb[0], cb, 0.51) << colour[0] << "," << colour[1] << "," << colour[2];
            EXPECT_NEAR(out.cr[0], cr, 0.51) << colour[0] << "," << colour[1] << "," << colour[2];
        }
    }
}

TEST(Bt709Converter, TheBottomRowFirstBecomesTheLastRowAndChromaIsTheMeanOfItsFourPixels) {
    // 4 x 4: the source's first (bottom) row is white, the rest black, and one chroma
    // block of the top half holds one red pixel.
    const int width = 4, height = 4;
    std::vector<uint8_t> pixels = Uniform(width, height, 0, 0, 0);
    for (int x = 0; x < width; ++x)
        for (int c = 0; c < 3; ++c)
            pixels[x * 4 + c] = 255;
    uint8_t* topRowRight = pixels.data() + static_cast<size_t>(height - 1) * width * 4 + 3 * 4;
    topRowRight[2] = 255; // red at the upright picture's top right
    Planes out(width, height);
    Bt709Converter::Convert(pixels.data(), width, height, out.Picture());

    for (int x = 0; x < width; ++x) {
        EXPECT_EQ(out.y[(height - 1) * width + x], 235) << "bottom row, x " << x;
        EXPECT_EQ(out.y[x], x == 3 ? 63 : 16) << "top row, x " << x;
    }
    double y, cb, cr;
    Reference(255.0 / 4, 0, 0, y, cb, cr);
    EXPECT_NEAR(out.cb[1], cb, 0.51);
    EXPECT_NEAR(out.cr[1], cr, 0.51);
    EXPECT_EQ(out.cb[0], 128);
    EXPECT_EQ(out.cr[0], 128);
    // The bottom chroma row covers one white and one black row: the grey between them.
    EXPECT_EQ(out.cb[2], 128);
    EXPECT_EQ(out.cr[3], 128);
}

TEST(Bt709Converter, AgreesWithSwscaleOnANoisyPicture) {
    const int width = 64, height = 48;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    unsigned seed = 12345;
    for (uint8_t& p : pixels) {
        seed = seed * 1103515245u + 12345u;
        p = static_cast<uint8_t>(seed >> 16);
    }
    Planes ours(width, height);
    Bt709Converter::Convert(pixels.data(), width, height, ours.Picture());

    Planes theirs(width, height);
    SwsContext* scaler =
        sws_getContext(width, height, AV_PIX_FMT_BGRA, width, height, AV_PIX_FMT_YUV420P,
                       SWS_POINT | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INP, nullptr, nullptr, nullptr);
    ASSERT_NE(scaler, nullptr);
    sws_setColorspaceDetails(scaler, sws_getCoefficients(SWS_CS_ITU709), 1,
                             sws_getCoefficients(SWS_CS_ITU709), 0, 0, 1 << 16, 1 << 16);
    const int stride = width * 4;
    const uint8_t* rows[1] = {pixels.data() + static_cast<size_t>(height - 1) * stride};
    const int strides[1] = {-stride};
    uint8_t* planes[3] = {theirs.y.data(), theirs.cb.data(), theirs.cr.data()};
    const int planeStrides[3] = {width, width / 2, width / 2};
    sws_scale(scaler, rows, strides, 0, height, planes, planeStrides);
    sws_freeContext(scaler);

    int worstLuma = 0;
    for (size_t i = 0; i < ours.y.size(); ++i)
        worstLuma = std::max(worstLuma, std::abs(ours.y[i] - theirs.y[i]));
    EXPECT_LE(worstLuma, 1) << "luma differs from swscale's";
}

} // namespace
