// Table building for the mesh generators; see GeneratedMesh.h.

#include "GeneratedMesh.h"

#include <cstring>
#include <stdexcept>

float ToFloat(double v) {
    float f = static_cast<float>(v);
    // Negative zero compares equal to zero but has different bits, so without this the bitwise
    // keys below would give 0 and -0 separate rows.
    return f == 0.0f ? 0.0f : f; // no negative zero in the tables
}

uint32_t FloatBits(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

int GeneratedMesh::AddVertex(Vec3 p) {
    vertices.push_back({ToFloat(p.x), ToFloat(p.y), ToFloat(p.z)});
    return static_cast<int>(vertices.size()) - 1;
}

void GeneratedMesh::SetVertex(int index, Vec3 p) {
    vertices[index] = {ToFloat(p.x), ToFloat(p.y), ToFloat(p.z)};
}

// Returns the stored floats widened again, which can differ slightly from the doubles given to
// AddVertex.
Vec3 GeneratedMesh::Vertex(int index) const {
    const MeshVec3& v = vertices[index];
    return {v.x, v.y, v.z};
}

// Normalizing and rounding come before the lookup, so (0, 0, 2) and (0, 0, 1) in one group share a
// row. The match is on exact bits, with no tolerance for nearly equal directions.
int GeneratedMesh::Normal(Vec3 n, int64_t group) {
    n = Normalize(n);
    MeshVec3 row{ToFloat(n.x), ToFloat(n.y), ToFloat(n.z)};
    auto key = std::make_tuple(FloatBits(row.x), FloatBits(row.y), FloatBits(row.z), group);
    auto found = normalIndex_.find(key);
    if (found != normalIndex_.end())
        return found->second;
    normals.push_back(row);
    int index = static_cast<int>(normals.size()) - 1;
    normalIndex_.emplace(key, index);
    return index;
}

int GeneratedMesh::TexCoord(double s, double t, int64_t group) {
    MeshTexCoord row{ToFloat(s), ToFloat(t)};
    auto key = std::make_tuple(FloatBits(row.s), FloatBits(row.t), group);
    auto found = texCoordIndex_.find(key);
    if (found != texCoordIndex_.end())
        return found->second;
    texCoords.push_back(row);
    int index = static_cast<int>(texCoords.size()) - 1;
    texCoordIndex_.emplace(key, index);
    return index;
}

void GeneratedMesh::UseMaterial(int material) {
    material_ = material;
}

void GeneratedMesh::AddFace(const int vertex[3], const int normal[3], const int texCoord[3]) {
    MeshFace face;
    for (int k = 0; k < 3; ++k) {
        // The tables hold signed 16-bit indices, so 32767 is the last usable row. The check comes
        // before the face is stored, and a throw leaves faces and runs unchanged.
        if (vertex[k] > 32767 || normal[k] > 32767 || texCoord[k] > 32767)
            throw std::runtime_error("mesh table index beyond 16 bits");
        face.vertex[k] = static_cast<int16_t>(vertex[k]);
        face.normal[k] = static_cast<int16_t>(normal[k]);
        face.texCoord[k] = static_cast<int16_t>(texCoord[k]);
    }
    faces.push_back(face);
    // Faces added before the first UseMaterial belong to no run. Materials 0, 0, 1, 0 give the
    // runs (0, 2), (1, 1), (0, 1): a returning material starts a new run, since a run covers
    // consecutive faces.
    if (material_ >= 0) {
        if (runs.empty() || runs.back().material != material_)
            runs.push_back({material_, 0});
        ++runs.back().faceCount;
    }
}

void GeneratedMesh::AddMaterial(uint32_t slot) {
    // All materials share one colour set: dim grey ambient, light grey diffuse and
    // specular, no emission, opaque, exponent 8. The program reads only the reference.
    const float ambient = 30.0f / 255.0f, diffuse = 192.0f / 255.0f;
    MeshMaterial m{};
    for (int c = 0; c < 3; ++c) {
        m.ambient[c] = ambient;
        m.diffuse[c] = diffuse;
        m.specular[c] = diffuse;
        m.emission[c] = 0.0f;
    }
    m.alpha = 1.0f;
    m.shininess = 8.0f;
    // Taken before the push, so it is this record's own index and also that of its slot, as both
    // lists grow together here.
    m.textureRef = static_cast<int32_t>(materials.size());
    materials.push_back(m);
    textureSlots.push_back(slot);
}
