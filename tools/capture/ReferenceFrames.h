// The reference frames: forty moments spread over the five scenes (fades, flashes, the
// TV snow, the jolts, the tremble, the credits), drawn at 1024 x 768 through the real
// start-up and frame routines on an offscreen context, always by the same sequence of
// frames, so that a change in how a frame's OpenGL calls are issued can be checked
// against pictures made by the code before it. The reference file holds the renderer
// that made it and one line per moment: its time, a 64-bit FNV-1a hash of its pixels
// and, for a moment whose picture is allowed to differ, the PNG file kept beside it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

constexpr int kReferenceWidth = 1024;
constexpr int kReferenceHeight = 768;

// The moments in demo milliseconds, ascending.
const std::vector<double>& ReferenceMoments();

// Starts the demo in the working directory (a run folder) and draws the frame sequence,
// calling `frame` with each moment and its pixels (R, G, B, top row first). An empty
// answer, or why the demo could not be drawn (a frame the frame check found faulty
// included).
std::string DrawReferenceMoments(const std::function<void(double, const std::vector<unsigned char>&)>& frame);

// The renderer of the current context ("GL_RENDERER | GL_VERSION").
std::string CurrentRenderer();

uint64_t PixelHash(const std::vector<unsigned char>& rgb);

// Peak signal-to-noise ratio of two pictures of the same size in dB (infinite when equal).
double Psnr(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b);

struct ReferenceEntry {
    double time = 0;
    uint64_t hash = 0;
    std::string png; // file name beside the reference file, or ""
};

struct ReferenceFile {
    std::string renderer;
    std::vector<ReferenceEntry> entries;
};

// False when the file is missing or malformed.
bool ReadReferenceFile(const std::string& path, ReferenceFile& file);
bool WriteReferenceFile(const std::string& path, const ReferenceFile& file);
