// Pixels of an X display as R, G, B bytes, top row first, whatever the visual's colour
// masks: what vemtra_xshot writes and what the end-to-end tests look at. Xlib's headers
// stay out of this one (their macros break test frameworks included after them).
#pragma once

#include <vector>

typedef struct _XDisplay Display;

// The shift that moves a colour mask of a visual down to bit 0 (0 for an empty mask).
int ColourMaskShift(unsigned long mask);
// The rectangle (x, y, width, height) of a drawable (a window id) as R, G, B bytes,
// top row first; empty when it cannot be read.
std::vector<unsigned char> ReadDrawableRgb(Display* display, unsigned long drawable, int x, int y, int width,
                                           int height);
