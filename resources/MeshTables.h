// The embedded mesh tables of the demo's three large meshes: the mountains (drawn as
// BERGE_3D in scene 1), the cave (CAVE_3D, scene 4) and the space structure (SPACE_3D,
// scene 5). The tables are generated at build time and compiled into the program; this
// header declares their record types and names. The display-list builders read them once
// at start-up, on the thread that owns the OpenGL context; nothing else touches them.
//
// Each mesh is a set of tables:
//   materials       MeshMaterial records; only `textureRef` is read (material i refers to
//                   texture reference i). The mountains have none.
//   textureRefs     MeshTextureRef records; `slot` is the texture slot the mesh binds for
//                   that reference. The tables already hold the demo's slots; the builders
//                   write the same values again before they compile a list.
//   faces           MeshFace records, one triangle each: three vertex, three normal and
//                   three texture-coordinate indices, zero-based, signed 16 bits.
//   vertices        x, y, z in world units.
//   normals         unit vectors.
//   texCoords       s, t; values above 1 tile the texture (repeat wrapping).
//   runs            MaterialRun records covering the faces in order: a material index and
//                   the number of consecutive faces drawn with it. Their counts add up to
//                   the face count. The mountains have none (one texture, bound by scene 1).
//
// Corner k of a face is drawn as glNormal3f(normals[face.normal[k]]),
// glTexCoord2f(texCoords[face.texCoord[k]]), glVertex3f(vertices[face.vertex[k]]),
// for k = 0, 1, 2, inside glBegin(GL_TRIANGLES). Faces are wound counter-clockwise as
// seen from the side the camera sees, so the meshes are drawn with back faces culled.
#pragma once

#include <cstdint>

struct MeshMaterial {
    float ambient[3];
    float diffuse[3];
    float specular[3];
    float emission[3];
    float alpha;
    float shininess; // specular exponent
    int32_t textureRef;
};

struct MeshTextureRef {
    const char* name; // always an empty text; the slot says which picture is bound
    uint32_t slot; // texture slot; BuildCave3d and BuildSpace3d write it again before compiling their lists
};

struct MeshFace {
    int16_t vertex[3];
    int16_t normal[3];
    int16_t texCoord[3];
};

struct MeshVec3 {
    float x, y, z;
};

struct MeshTexCoord {
    float s, t;
};

struct MaterialRun {
    int32_t material;
    int32_t faceCount;
};

static_assert(sizeof(MeshMaterial) == 60, "a material is 15 fields of 32 bits");
static_assert(sizeof(MeshFace) == 18, "a face is 9 signed 16-bit indices");
static_assert(sizeof(MeshVec3) == 12 && sizeof(MeshTexCoord) == 8, "packed float rows");
static_assert(sizeof(MaterialRun) == 8, "a run is two 32-bit ints");

// One mesh's tables with their row counts; tables a mesh does not have are null with a
// count of 0.
struct MeshTables {
    const MeshMaterial* materials;
    int32_t materialCount;
    MeshTextureRef* textureRefs;
    int32_t textureRefCount;
    const MeshFace* faces;
    int32_t faceCount;
    const MeshVec3* vertices;
    int32_t vertexCount;
    const MeshVec3* normals;
    int32_t normalCount;
    const MeshTexCoord* texCoords;
    int32_t texCoordCount;
    const MaterialRun* runs;
    int32_t runCount;
};

// Face counts of the three meshes (fixed; the other counts come from the generated art).
constexpr int32_t kBergeFaceCount = 7600;
constexpr int32_t kCaveFaceCount = 13604;
constexpr int32_t kSpaceFaceCount = 36199;

// Mountains: no materials, texture references or runs.
extern const MeshFace bergeFaces[kBergeFaceCount];
extern const MeshVec3 bergeVertices[];
extern const MeshVec3 bergeNormals[];
extern const MeshTexCoord bergeTexCoords[];
extern const int32_t bergeVertexCount;
extern const int32_t bergeNormalCount;
extern const int32_t bergeTexCoordCount;

// Cave: 4 materials and texture references (slots 20 to 23), 4 runs.
extern const MeshMaterial caveMaterials[4];
extern MeshTextureRef caveTextureRefs[4];
extern const MeshFace caveFaces[kCaveFaceCount];
extern const MeshVec3 caveVertices[];
extern const MeshVec3 caveNormals[];
extern const MeshTexCoord caveTexCoords[];
extern const MaterialRun caveRuns[4];
extern const int32_t caveVertexCount;
extern const int32_t caveNormalCount;
extern const int32_t caveTexCoordCount;

// Space structure: 6 materials and texture references (slots 65, 60 to 64), 13 runs;
// material 0 is the mirror part, drawn with sphere-mapped texture coordinates.
extern const MeshMaterial spaceMaterials[6];
extern MeshTextureRef spaceTextureRefs[6];
extern const MeshFace spaceFaces[kSpaceFaceCount];
extern const MeshVec3 spaceVertices[];
extern const MeshVec3 spaceNormals[];
extern const MeshTexCoord spaceTexCoords[];
extern const MaterialRun spaceRuns[13];
extern const int32_t spaceVertexCount;
extern const int32_t spaceNormalCount;
extern const int32_t spaceTexCoordCount;

// The same tables gathered per mesh, for code that walks any of them alike.
extern const MeshTables bergeMesh;
extern const MeshTables caveMesh;
extern const MeshTables spaceMesh;
