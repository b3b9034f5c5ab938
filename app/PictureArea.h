// The picture area of a window: the largest rectangle of the picture's proportions
// (4:3 for the demo, the chosen size's for a listed size) inside a drawable of another
// shape, centred, in whole pixels. The bars beside it (or above and below it) stay
// black. Pure arithmetic, any thread.
#pragma once

// A rectangle in OpenGL window coordinates: x and y are the offsets of its lower-left
// corner from the drawable's lower-left corner.
struct PictureArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The largest area of pictureWidth : pictureHeight inside width x height: the limiting
// side is used in full, the other is rounded to the nearest pixel (never more than the
// drawable holds), and the area is centred (an odd pixel left over goes to the right or
// top bar). A drawable with no pixels, or proportions without a side, give an empty
// area. Sizes and proportions below 2^30 pixels.
PictureArea FitPictureArea(int width, int height, int pictureWidth = 4, int pictureHeight = 3);
