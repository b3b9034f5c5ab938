// Dialog units: the font-relative coordinates the dialog layouts are written in.
//
// A horizontal unit is a quarter of the dialog font's average character width, a
// vertical unit an eighth of its line height; both come from the font's base units.
// The dialogs convert every control's rectangle here before they create it. Pure
// arithmetic, no window system.
#pragma once

struct DialogBaseUnits {
    int x = 0; // average character width in pixels
    int y = 0; // line height in pixels
};

struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// a * b / c rounded to the nearest integer, halves away from zero; 0 when c is 0.
int MulDivRounded(int a, int b, int c);

// Base units from the font's measurements: the width in pixels of the 52 letters
// "A".."Z" "a".."z" and the line height (ascent + descent) in pixels. The average
// width is rounded to the nearest pixel from the half-pixel count.
DialogBaseUnits BaseUnitsFromFontMetrics(int alphabetWidth, int lineHeight);

// A rectangle in dialog units to pixels. Both edges are converted, so neighbouring
// controls that share an edge in units also share it in pixels.
PixelRect DialogRectToPixels(int x, int y, int w, int h, DialogBaseUnits base);
