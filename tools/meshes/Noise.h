// Deterministic value noise for the mesh generator: integer hashing, no global state and
// no library random generator, so a table comes out the same on every run and machine.
#pragma once

#include <cstdint>

#include "MeshMath.h"

// A hash of integer lattice coordinates and a seed to [-1, 1].
double LatticeValue(int32_t x, int32_t y, int32_t z, uint32_t seed);

// Smooth value noise in [-1, 1] with quintic interpolation between lattice points.
double ValueNoise(Vec3 p, uint32_t seed);

// Sum of `octaves` noise layers, each of twice the frequency and `gain` times the amplitude.
double FractalNoise(Vec3 p, int octaves, double gain, uint32_t seed);

// Ridged noise: sharp crests where the noise crosses zero, in [0, 1].
double RidgedNoise(Vec3 p, int octaves, uint32_t seed);
