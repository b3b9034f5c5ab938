// Deterministic noise for the build-time generators: integer hashing, no global state
// and no library random generator, so a picture or a mesh table comes out the same on
// every run and machine, and any thread may call these functions.
//   - float gradient noise in two dimensions (optionally periodic, for pictures that
//     tile) and three (for pictures that are functions of a view direction), fractal
//     sums of both, and periodic cellular noise: the picture generator;
//   - double value noise on a hashed lattice: the mesh generator's terrain and caves.
// The two families keep their own arithmetic and hashing: changing either changes the
// generated files.
#pragma once

#include <cstdint>

#include "tools/common/Vector3.h"

namespace noise {

uint32_t Hash(uint32_t a, uint32_t b = 0, uint32_t c = 0, uint32_t d = 0);
// Uniform in [0, 1) from a hash of the arguments.
float Unit(uint32_t a, uint32_t b = 0, uint32_t c = 0, uint32_t d = 0);

// Gradient noise, roughly in [-1, 1]. A period of 0 means "does not repeat"; a period
// p > 0 repeats the noise every p units along that axis.
float Gradient2(float x, float y, int periodX, int periodY, uint32_t seed);
float Gradient3(float x, float y, float z, uint32_t seed);

// Fractal sums (octaves at doubling frequency, amplitude times `gain`), normalised to
// roughly [-1, 1]. The periodic version repeats every `period` units at every octave, so
// sampling x, y in [0, period) gives a picture that tiles.
float Fbm2(float x, float y, int period, int octaves, float gain, uint32_t seed);
float Fbm3(float x, float y, float z, int octaves, float gain, uint32_t seed);
// Ridged variant (sharp crests), roughly in [0, 1].
float Ridged2(float x, float y, int period, int octaves, float gain, uint32_t seed);

// Periodic cellular noise: distances to the nearest and second-nearest feature point
// (one point per unit cell) and the identity of the nearest cell.
struct Cell {
    float nearest;
    float second;
    uint32_t id;
    float pointX, pointY; // position of the nearest feature point (unwrapped)
};
Cell Cellular2(float x, float y, int period, uint32_t seed);

// A hash of integer lattice coordinates and a seed to [-1, 1].
double LatticeValue(int32_t x, int32_t y, int32_t z, uint32_t seed);

// Smooth value noise in [-1, 1] with quintic interpolation between lattice points.
double ValueNoise(Vec3 p, uint32_t seed);

// Sum of `octaves` noise layers, each of twice the frequency and `gain` times the amplitude.
double FractalNoise(Vec3 p, int octaves, double gain, uint32_t seed);

// Ridged noise: sharp crests where the noise crosses zero, in [0, 1].
double RidgedNoise(Vec3 p, int octaves, uint32_t seed);

} // namespace noise
