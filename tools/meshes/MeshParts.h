// Building blocks for meshes made of parametric parts (the space structure): a part is a
// list of triangles with a position, normal and texture coordinate at every corner. Parts
// are laid out, padded to an exact face count where a run needs one, and then handed to
// a GeneratedMesh, which shares equal rows.
#pragma once

#include <functional>
#include <vector>

#include "GeneratedMesh.h"

struct Corner {
    Vec3 position, normal;
    double s = 0, t = 0;
};
using Triangle = std::array<Corner, 3>;
using Part = std::vector<Triangle>;

// Adds the quad a-b-c-d (counter-clockwise seen from the front) as two triangles.
void AddQuad(Part& part, const Corner& a, const Corner& b, const Corner& c, const Corner& d);

// Splits triangles at their centroid (two more faces each, no change in shape) until the
// part has `faces` faces; the largest triangles are split first.
void PadToFaceCount(Part& part, size_t faces);

// A surface swept from a (u, v) grid: `point` and `normal` give position and unit normal;
// u runs over `uSteps` quads (closed when `uClosed`), v over `vSteps`. Texture coordinates
// are u * sScale, v * tScale. With `flat`, each quad gets its own face normal.
Part SweepGrid(int uSteps, int vSteps, bool uClosed, bool vClosed,
               const std::function<Vec3(double, double)>& point,
               const std::function<Vec3(double, double)>& normal, double sScale, double tScale,
               bool flat = false);

// Axis-aligned box in a local frame (centre, axes x/y/z scaled by half sizes), each side
// subdivided into n x m quads with flat normals; texture tiles per `tile` units.
Part Slab(Vec3 centre, Vec3 axisX, Vec3 axisY, Vec3 axisZ, Vec3 halfSize, int nx, int ny, int nz,
          double tile);

// Adds a part's faces to the mesh with the given material. Vertices equal in position are
// shared; normals and texture coordinates equal in value are shared.
void AddPart(GeneratedMesh& mesh, const Part& part, int material,
             std::map<std::array<uint32_t, 3>, int>& vertexIndex);
