// Canvas: the mapping between a picture's texels and the place where the picture is shown
// (the 4:3 screen, or a band or column of it). Pictures shown stretched over such an area
// are composed in the area's own units, so round shapes and text come out undistorted
// after the stretch: u runs from 0 to `aspect` across, v from 0 to 1 down.
#pragma once

struct Canvas {
    int width, height; // texels
    float aspect;      // shown width / shown height

    float U(float x) const { return (x + 0.5f) / float(width) * aspect; }
    float V(float y) const { return (y + 0.5f) / float(height); }
    // Texel position of a shown position (the inverse of U and V, to texel edges).
    float X(float u) const { return u / aspect * float(width); }
    float Y(float v) const { return v * float(height); }
    // Horizontal stretch for text drawn in texel rows: texel columns per shown row unit.
    float TextStretch() const { return float(width) / (aspect * float(height)); }
};
