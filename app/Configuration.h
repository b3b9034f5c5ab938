// The settings chosen in the configuration dialog and their 15-byte file "Vemtra.cfg".
// Only width, height, bpp, fullscreen and the "Desktop" entry's screen shape the demo;
// the rest is saved, restored and logged. Written only by "Execute"; read by the entry
// point afterwards.
#pragma once

#include <cstdint>

// A screen's rectangle in desktop coordinates (pixels, top-left origin).
struct DisplayRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Every field is written by ApplyDialogState ("Execute").
struct Configuration {
    int width = 0;  // pixels
    int height = 0; // pixels
    int bpp = 0;    // bits per pixel, 16 or 32
    bool fullscreen = false;
    bool cinemascope = false;
    int mixRate = 0;       // index into the mixing-rate list, not a frequency
    int interpolation = 0; // 0 none, 1 linear, 2 spline; kept when no button is checked
    bool mix16Bit = false;
    bool stereo = false;
    bool declicking = false;
    bool volumeRamps = false;
    // The "Desktop" entry: width and height are the 4:3 picture area of `screen`, the
    // screen the dialog was on, and the demo runs in that screen's own mode.
    bool desktop = false;
    DisplayRect screen; // desktop coordinates, pixels
};

extern Configuration configuration;

// The whole content of "Vemtra.cfg": nine setting bytes and the signature "Vemtra".
struct ConfigFileRecord {
    int8_t resolution = 0;
    uint8_t fullscreen = 0;
    uint8_t cinemascope = 0;
    uint8_t mixRate = 0;
    uint8_t interpolation = 0;
    uint8_t mix16Bit = 0;
    uint8_t stereo = 0;
    uint8_t declicking = 0;
    uint8_t volumeRamps = 0;
    char signature[6] = {};
};
static_assert(sizeof(ConfigFileRecord) == 15, "the settings file is exactly 15 bytes");
