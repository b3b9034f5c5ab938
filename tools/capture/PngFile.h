// PNG files of frames read back from OpenGL.
#pragma once

#include <string>
#include <vector>

// Writes width x height R, G, B pixels whose first row is the bottom row (as
// glReadPixels delivers them) as an upright PNG. False when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<unsigned char>& bottomUpRgb);

// The back buffer of the current context as bottom-up R, G, B rows.
std::vector<unsigned char> ReadFrame(int width, int height);
