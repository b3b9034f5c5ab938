// PNG output of the artwork previews.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes 8-bit RGB rows (top first); false when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb);
