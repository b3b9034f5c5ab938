// The marching-cubes tables of CiMetaballs: which edges a corner pattern cuts and the
// triangles that close the surface inside the cube. Corners q = 0 to 7 sit at
// kCornerOffsets; edge e joins kEdgeCorners[e][0] to kEdgeCorners[e][1], a unit step
// along kEdgeDirections[e]. A pattern has bit q set when corner q is outside.
#pragma once

extern const int kEdgeTable[256];
extern const int kTriangleTable[256][16];

constexpr int kCornerOffsets[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                      {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
constexpr int kEdgeCorners[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                     {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
constexpr int kEdgeDirections[12][3] = {{1, 0, 0},  {0, 1, 0},  {-1, 0, 0}, {0, -1, 0}, {1, 0, 0}, {0, 1, 0},
                                        {-1, 0, 0}, {0, -1, 0}, {0, 0, 1},  {0, 0, 1},  {0, 0, 1}, {0, 0, 1}};
