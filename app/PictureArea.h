// The picture area of the "Desktop" entry: the largest rectangle of the demo's 4:3
// proportions inside a drawable of another shape, centred, in whole pixels. The bars
// beside it (or above and below it) stay black. Pure arithmetic, any thread.
#pragma once

// A rectangle in OpenGL window coordinates: x and y are the offsets of its lower-left
// corner from the drawable's lower-left corner.
struct PictureArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The largest 4:3 area inside width x height: the limiting side is used in full, the
// other is rounded to the nearest pixel (never more than the drawable holds), and the
// area is centred (an odd pixel left over goes to the right or top bar). A drawable
// with no pixels gives an empty area.
PictureArea FitPictureArea(int width, int height);
