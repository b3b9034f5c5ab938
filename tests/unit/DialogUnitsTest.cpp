// Dialog units to pixels: base units from font metrics, rounding, shared edges.
#include <gtest/gtest.h>

#include "app/DialogUnits.h"

namespace {

TEST(DialogUnits, BaseUnitsComeFromTheAverageLetterWidthAndLineHeight) {
    struct Case {
        int alphabetWidth, lineHeight, x, y;
    };
    // 52 letters: average = width / 52, rounded to the nearest pixel.
    const Case cases[] = {
        {296, 12, 6, 12}, {322, 13, 6, 13}, {359, 14, 7, 14}, {337, 13, 6, 13}, {338, 13, 7, 13}};
    for (const Case& c : cases) {
        const DialogBaseUnits base = BaseUnitsFromFontMetrics(c.alphabetWidth, c.lineHeight);
        EXPECT_EQ(base.x, c.x) << c.alphabetWidth;
        EXPECT_EQ(base.y, c.y) << c.alphabetWidth;
    }
}

TEST(DialogUnits, RectanglesConvertBothEdgesWithRounding) {
    const DialogBaseUnits base{6, 13};
    struct Case {
        int x, y, w, h;
        PixelRect pixels;
    };
    const Case cases[] = {
        {0, 0, 414, 162, {0, 0, 621, 263}}, // the configuration dialog
        {7, 7, 0, 0, {11, 11, 0, 0}},       // 10.5 and 11.375 round to 11
        {249, 133, 41, 14, {374, 216, 61, 23}},
        {290, 133, 41, 14, {435, 216, 62, 23}}, // starts where the one above ends
        {0, 0, 192, 94, {0, 0, 288, 153}},      // the error dialog
    };
    for (const Case& c : cases) {
        const PixelRect r = DialogRectToPixels(c.x, c.y, c.w, c.h, base);
        EXPECT_EQ(r.x, c.pixels.x) << c.x;
        EXPECT_EQ(r.y, c.pixels.y) << c.y;
        EXPECT_EQ(r.w, c.pixels.w) << c.w;
        EXPECT_EQ(r.h, c.pixels.h) << c.h;
    }
}

TEST(DialogUnits, MulDivRoundsHalvesAwayFromZeroAndSurvivesZeroDivisor) {
    EXPECT_EQ(MulDivRounded(7, 6, 4), 11);   // 10.5
    EXPECT_EQ(MulDivRounded(-7, 6, 4), -11); // -10.5
    EXPECT_EQ(MulDivRounded(5, 6, 4), 8);    // 7.5
    EXPECT_EQ(MulDivRounded(3, 13, 8), 5);   // 4.875
    EXPECT_EQ(MulDivRounded(1, 13, 8), 2);   // 1.625
    EXPECT_EQ(MulDivRounded(5, 5, 0), 0);
}

} // namespace
