// Decodes an MP3 file completely with libmpg123 and records everything the decoder said:
// its format, the bit rate of every frame, its return codes and any message it printed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct DecodedMp3 {
    bool opened = false;
    std::vector<std::string> problems; // error codes and decoder messages; empty when clean
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    int minBitRate = 0; // kbit/s over all frames
    int layer = 0;
    std::vector<int16_t> pcm; // interleaved
};

DecodedMp3 DecodeMp3(const std::string& path);
