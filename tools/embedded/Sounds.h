// The embedded WAVE sounds: the "start-up failed" sound (110) and the credits jingle
// (113), synthesised and written as complete RIFF WAVE files (PCM, 16 bits, mono).
#pragma once

#include <cstdint>
#include <vector>

constexpr int kSoundRate = 22050;

std::vector<uint8_t> MakeFailureSound();
std::vector<uint8_t> MakeCreditsJingle();

// A RIFF WAVE file of 16-bit mono samples at kSoundRate, from samples in -1 to 1.
std::vector<uint8_t> EncodeWave(const std::vector<float>& samples);
