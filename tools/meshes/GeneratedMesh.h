// GeneratedMesh collects one mesh's tables while a mesh generator builds it: vertices in
// the order the generator adds them, normals and texture coordinates numbered in the
// order faces first use them, faces, materials and the material runs. The table writer
// and the tests read the finished object. Values are rounded to 32-bit floats as they
// enter, so what the tests see is exactly what the program is compiled with.
#pragma once

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "MeshMath.h"
#include "resources/MeshTables.h"

class GeneratedMesh {
  public:
    // Adds a vertex and returns its index.
    int AddVertex(Vec3 position);
    void SetVertex(int index, Vec3 position);
    Vec3 Vertex(int index) const;

    // Index of a normal or texture coordinate. Equal values with the same `group` share one
    // row; a different group keeps its own row (smooth vertices pass their vertex index,
    // flat faces their face, so that one row serves exactly the corners that share it).
    int Normal(Vec3 normal, int64_t group);
    int TexCoord(double s, double t, int64_t group);

    // Switches the material for the faces that follow; extends or starts a run.
    void UseMaterial(int material);
    void AddFace(const int vertex[3], const int normal[3], const int texCoord[3]);
    int FaceCount() const { return static_cast<int>(faces.size()); }

    // Adds a material record with the demo's common colours and texture reference `ref`,
    // and that reference with its slot.
    void AddMaterial(uint32_t slot);

    std::vector<MeshMaterial> materials;
    std::vector<uint32_t> textureSlots;
    std::vector<MeshFace> faces;
    std::vector<MeshVec3> vertices;
    std::vector<MeshVec3> normals;
    std::vector<MeshTexCoord> texCoords;
    std::vector<MaterialRun> runs;

  private:
    std::map<std::tuple<uint32_t, uint32_t, uint32_t, int64_t>, int> normalIndex_;
    std::map<std::tuple<uint32_t, uint32_t, int64_t>, int> texCoordIndex_;
    int material_ = -1;
};

// The float rounding of a double, and its bit pattern (used as a map key).
float ToFloat(double v);
uint32_t FloatBits(float v);
