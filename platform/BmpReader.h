// The DIB (BMP) reader of the texture loaders, on SDL's BMP loader: any picture SDL
// reads comes out as R, G, B bytes per pixel, rows without padding, bottom row first
// (the row order of a bottom-up BMP file). Any thread; nothing shown to the user.
#pragma once

struct DibImage {
    int width = 0;
    int height = 0;
    unsigned char* pixels = nullptr; // width x height x 3 bytes, released with delete[]
};

// Reads the BMP file at `path` (a native path); nullptr when it cannot be read or
// converted. The caller releases the pixels (delete[]) and then the record (delete).
DibImage* ReadDibImage(const char* path);
