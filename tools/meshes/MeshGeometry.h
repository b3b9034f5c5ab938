// Distance and ray queries against triangles, for measuring how far the camera paths
// stay from a mesh and which side of a surface the camera sees. Used by the generator's
// report and by the tests.
#pragma once

#include "MeshMath.h"

// Closest point of triangle a-b-c to p.
Vec3 ClosestPointOnTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c);

// Shortest distance between segments p0-p1 and q0-q1.
double SegmentSegmentDistance(Vec3 p0, Vec3 p1, Vec3 q0, Vec3 q1);

// Shortest distance between segment p0-p1 and triangle a-b-c (0 if they cross).
double SegmentTriangleDistance(Vec3 p0, Vec3 p1, Vec3 a, Vec3 b, Vec3 c);

// Distance along the ray (origin, unit dir) to triangle a-b-c, or a negative value if
// the ray misses it. Both sides count as hits.
double RayTriangle(Vec3 origin, Vec3 dir, Vec3 a, Vec3 b, Vec3 c);
