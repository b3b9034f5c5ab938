// The pictures and sounds compiled into the program: the banners of the configuration
// and credits dialogs, the picture of the initialisation-error dialog, the "start-up
// failed" sound and the credits jingle. The tool in tools/embedded generates them at
// build time into the vemtra_embedded library; the dialogs and the sound calls use them.
#pragma once

#include <cstddef>

struct EmbeddedBitmap {
    int width;
    int height;
    int bitsPerPixel; // 8 (palette indices) or 24 (R, G, B)
    // 256 R, G, B triples for 8 bits per pixel; nullptr for 24.
    const unsigned char* palette;
    // width * height pixels, top row first, rows without padding.
    const unsigned char* pixels;
};

// A whole RIFF WAVE file (PCM).
struct EmbeddedSound {
    const unsigned char* data;
    size_t size;
};

extern const EmbeddedBitmap kErrorBitmap105;   // 100 x 126, 8 bits per pixel
extern const EmbeddedBitmap kConfigBanner107;  // 600 x 40, 24 bits per pixel
extern const EmbeddedBitmap kCreditsBanner112; // 600 x 40, 24 bits per pixel
extern const EmbeddedSound kFailureSound110;
extern const EmbeddedSound kCreditsSound113;
