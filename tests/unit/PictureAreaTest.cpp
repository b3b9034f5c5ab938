// The "Desktop" entry's picture area: the largest 4:3 rectangle inside a screen or
// window of any shape, centred, in whole pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "app/PictureArea.h"

namespace {

TEST(PictureArea, IsTheLargestCentred4By3RectangleInside) {
    struct Case {
        int width, height;
        PictureArea expected; // x, y from the lower-left corner; width, height
    };
    const Case cases[] = {
        {1920, 1080, {240, 0, 1440, 1080}}, // wide: bars of 240 left and right
        {1280, 1024, {0, 32, 1280, 960}},   // taller than 4:3: bars of 32 above and below
        {2560, 1440, {320, 0, 1920, 1440}},
        {3840, 2160, {480, 0, 2880, 2160}},
        {1366, 768, {171, 0, 1024, 768}}, // 171 + 1024 + 171
        {1920, 1200, {160, 0, 1600, 1200}},
        {2560, 1600, {213, 0, 2133, 1600}}, // 2133.33 wide: the odd pixel goes right
        {1024, 768, {0, 0, 1024, 768}},     // exactly 4:3: no bars
        {1600, 1200, {0, 0, 1600, 1200}},
        {1080, 1920, {0, 555, 1080, 810}}, // a portrait screen
        {1441, 1080, {0, 0, 1440, 1080}},  // one pixel to spare: it goes right
        {1281, 961, {0, 0, 1281, 961}},    // 1281 x 960.75: rounded, within the screen
        {3, 1, {1, 0, 1, 1}},
        {1, 1, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const PictureArea area = FitPictureArea(c.width, c.height);
        EXPECT_EQ(area.x, c.expected.x);
        EXPECT_EQ(area.y, c.expected.y);
        EXPECT_EQ(area.width, c.expected.width);
        EXPECT_EQ(area.height, c.expected.height);
        // Inside the drawable, one side in full, within one pixel of 4:3.
        EXPECT_LE(area.x + area.width, c.width);
        EXPECT_LE(area.y + area.height, c.height);
        EXPECT_TRUE(area.width == c.width || area.height == c.height);
        EXPECT_LE(std::abs(area.width * 3 - area.height * 4), 4);
    }
}

// A window of another size than the one chosen: the chosen size's proportions, centred.
// A window of exactly the chosen size is all picture, 1280 x 1024 (5:4) too.
TEST(PictureArea, KeepsTheChosenSizesProportions) {
    struct Case {
        int width, height;    // the window's drawable
        int chosenW, chosenH; // the chosen size
        PictureArea expected;
    };
    const Case cases[] = {
        {1280, 1024, 800, 600, {0, 32, 1280, 960}},     // a compositor's whole output
        {1276, 1004, 512, 384, {0, 23, 1276, 957}},     // tiled below a title: 47 rows of bars
        {900, 500, 640, 480, {116, 0, 667, 500}},       // resized wider
        {640, 480, 640, 480, {0, 0, 640, 480}},         // exactly the chosen size
        {1280, 1024, 1280, 1024, {0, 0, 1280, 1024}},   // exactly the chosen 5:4 size
        {1276, 1004, 1280, 1024, {10, 0, 1255, 1004}},  // 5:4 in a tiled window
        {1920, 1080, 1440, 1080, {240, 0, 1440, 1080}}, // the "Desktop" entry's own proportions
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.chosenW) + "x" + std::to_string(c.chosenH) + " in " +
                     std::to_string(c.width) + "x" + std::to_string(c.height));
        const PictureArea area = FitPictureArea(c.width, c.height, c.chosenW, c.chosenH);
        EXPECT_EQ(area.x, c.expected.x);
        EXPECT_EQ(area.y, c.expected.y);
        EXPECT_EQ(area.width, c.expected.width);
        EXPECT_EQ(area.height, c.expected.height);
    }
    EXPECT_EQ(FitPictureArea(640, 480, 0, 480).width, 0) << "proportions without a side";
}

TEST(PictureArea, ADrawableWithoutPixelsGivesAnEmptyArea) {
    for (const auto& size : {std::pair{0, 0}, std::pair{1920, 0}, std::pair{0, 1080}, std::pair{-5, 100}}) {
        const PictureArea area = FitPictureArea(size.first, size.second);
        EXPECT_EQ(area.width, 0);
        EXPECT_EQ(area.height, 0);
    }
}

} // namespace
