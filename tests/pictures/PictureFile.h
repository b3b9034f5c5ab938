// Decoding of the generated pictures for the picture tests: the file's stored layout
// (size, colour channels, baseline or progressive) and its pixels as R, G, B rows, top row
// first.
#pragma once

#include <string>
#include <vector>

struct PictureFile {
    int width = 0;
    int height = 0;
    int fileChannels = 0;
    bool progressive = false;
    std::vector<unsigned char> rgb; // width x height x 3, top row first

    const unsigned char* At(int x, int y) const { return &rgb[(size_t(y) * width + x) * 3]; }
};

// False when the file is missing or cannot be decoded.
bool ReadPicture(const std::string& path, PictureFile& picture);
