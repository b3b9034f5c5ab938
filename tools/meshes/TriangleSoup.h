// An indexed triangle mesh under construction: the cave walls go from an implicit field
// to triangles (IsoSurface) and are then simplified to an exact face count (Decimator).
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "MeshMath.h"

struct IndexedMesh {
    std::vector<Vec3> positions;
    std::vector<std::array<int, 3>> triangles; // counter-clockwise seen from the open side
};

// A scalar field sampled on a regular grid: negative in open space, positive in rock.
struct FieldGrid {
    Vec3 origin;
    double cell = 1.0;
    int nx = 0, ny = 0, nz = 0;
    std::vector<float> values; // x fastest
    float At(int i, int j, int k) const { return values[(static_cast<size_t>(k) * ny + j) * nx + i]; }
};

// The outermost layer of grid points takes `borderValue` instead of the field: rock
// (positive) closes every surface at the grid's border, open space (negative) lets a
// solid stand free inside the grid.
FieldGrid SampleField(Vec3 origin, double cell, int nx, int ny, int nz,
                      const std::function<double(Vec3)>& field, double borderValue = 1.0);

// The zero surface of the grid by marching tetrahedra: a closed manifold when the grid's
// border lies in rock. Triangles face the open (negative) side.
IndexedMesh ExtractIsoSurface(const FieldGrid& grid);

// Edge-collapse simplification with quadric error metrics down to exactly `targetFaces`
// (a closed mesh loses two faces per collapse, so the difference must be even). Edges
// longer than `maxEdge` are not created; where `edgeScale` is given, the limit at a point
// is `maxEdge` times edgeScale(point), so the triangles stay small where the camera looks
// closely. Returns false if the target was not reached.
bool Decimate(IndexedMesh& mesh, int targetFaces, double maxEdge,
              const std::function<double(Vec3)>& edgeScale = nullptr);

// Area-weighted vertex normals.
std::vector<Vec3> VertexNormals(const IndexedMesh& mesh);
