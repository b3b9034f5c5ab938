// The one PNG writer and reader of the tools and tests (review pictures, captured frames,
// sheets, reference frames).
// Pixels are 8-bit R, G, B, rows packed, the top row first; a caller that holds rows
// bottom first (OpenGL read-back) flips them where it reads them. Any thread may call
// it; it never leaves a partial file behind.
#pragma once

#include <string>
#include <vector>

// Writes width x height pixels (width * height * 3 bytes, top row first) as a PNG file.
// False, with no file left behind, when the size is not positive or does not match
// the pixels, or the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgb);

// The same with 8-bit R, G, B, A pixels (width * height * 4 bytes, straight alpha).
bool WritePngWithAlpha(const std::string& path, int width, int height,
                       const std::vector<unsigned char>& rgba);

// Reads a PNG file as 8-bit R, G, B pixels, top row first. False when it cannot be read.
bool ReadPng(const std::string& path, int& width, int& height, std::vector<unsigned char>& rgb);
