// C++ source text of the mesh tables; see TableWriter.h.

#include "TableWriter.h"

#include <cstdio>
#include <cstring>

namespace {

// Shortest text that reads back as the same float, with a float suffix.
void AppendFloat(std::string& out, float v) {
    // The buffer is ample: nine digits with sign, point and exponent, such as -1.23456789e-38,
    // take 15 characters.
    char buffer[40];
    // Nine significant digits are enough to restore any finite float, so the loop tries from six
    // upward and stops at the first text that reads back equal. 0.1f stops at once as 0.1, while a
    // third fails with 0.333333 and 0.3333333 and settles on 0.33333334.
    for (int digits = 6; digits <= 9; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(v));
        if (std::strtof(buffer, nullptr) == v)
            break;
    }
    out += buffer;
    // C++ rejects 1f as a literal, because the suffix needs a point or an exponent before it. So 1
    // becomes 1.0f, while 1e+10 already qualifies and becomes 1e+10f.
    if (!std::strpbrk(buffer, ".eE"))
        out += ".0";
    out += 'f';
}

// Goes through to_string because += with a bare integer would append a single character with that
// code instead of its digits.
void AppendInt(std::string& out, long v) {
    out += std::to_string(v);
}

void AppendCount(std::string& out, const std::string& name, size_t count) {
    out += "const int32_t " + name + " = " + std::to_string(count) + ";\n";
}

// The array length and the rows come from the same vector, so they cannot disagree. Each row ends
// in a comma, which an initialiser list allows after its last element too, so the last row needs
// no special case.
void AppendVec3Table(std::string& out, const std::string& name, const std::vector<MeshVec3>& rows) {
    out += "const MeshVec3 " + name + "[" + std::to_string(rows.size()) + "] = {\n";
    for (const MeshVec3& r : rows) {
        out += '{';
        AppendFloat(out, r.x);
        out += ',';
        AppendFloat(out, r.y);
        out += ',';
        AppendFloat(out, r.z);
        out += "},\n";
    }
    out += "};\n";
}

void AppendTexCoordTable(std::string& out, const std::string& name, const std::vector<MeshTexCoord>& rows) {
    out += "const MeshTexCoord " + name + "[" + std::to_string(rows.size()) + "] = {\n";
    for (const MeshTexCoord& r : rows) {
        out += '{';
        AppendFloat(out, r.s);
        out += ',';
        AppendFloat(out, r.t);
        out += "},\n";
    }
    out += "};\n";
}

void AppendFaceTable(std::string& out, const std::string& name, const std::vector<MeshFace>& faces) {
    out += "const MeshFace " + name + "[" + std::to_string(faces.size()) + "] = {\n";
    for (const MeshFace& f : faces) {
        out += "{{";
        // The separator after the third index closes one group and opens the next, so indices 0 to
        // 8 come out as {{0,1,2},{3,4,5},{6,7,8}}, with the final loop closing the row instead.
        for (int k = 0; k < 3; ++k) {
            AppendInt(out, f.vertex[k]);
            out += k < 2 ? "," : "},{";
        }
        for (int k = 0; k < 3; ++k) {
            AppendInt(out, f.normal[k]);
            out += k < 2 ? "," : "},{";
        }
        for (int k = 0; k < 3; ++k) {
            AppendInt(out, f.texCoord[k]);
            out += k < 2 ? "," : "}},\n";
        }
    }
    out += "};\n";
}

// Rows are positional initialisers: four colour groups of three floats, then alpha, shininess and
// texture reference. The order here must stay equal to the field order of MeshMaterial.
void AppendMaterials(std::string& out, const std::string& prefix, const GeneratedMesh& mesh) {
    out += "const MeshMaterial " + prefix + "Materials[" + std::to_string(mesh.materials.size()) + "] = {\n";
    for (const MeshMaterial& m : mesh.materials) {
        const float* groups[4] = {m.ambient, m.diffuse, m.specular, m.emission};
        out += '{';
        for (const float* g : groups) {
            out += '{';
            for (int c = 0; c < 3; ++c) {
                AppendFloat(out, g[c]);
                out += c < 2 ? "," : "},";
            }
        }
        AppendFloat(out, m.alpha);
        out += ',';
        AppendFloat(out, m.shininess);
        out += ',';
        AppendInt(out, m.textureRef);
        out += "},\n";
    }
    out += "};\n";
    // Unlike the other tables this one is written without const, so its rows stay writable in the
    // program that compiles the text. Only the slot number comes from the mesh.
    out += "MeshTextureRef " + prefix + "TextureRefs[" + std::to_string(mesh.textureSlots.size()) + "] = {\n";
    for (uint32_t slot : mesh.textureSlots)
        out += "{\"\", " + std::to_string(slot) + "u},\n";
    out += "};\n";
    out += "const MaterialRun " + prefix + "Runs[" + std::to_string(mesh.runs.size()) + "] = {\n";
    for (const MaterialRun& r : mesh.runs)
        out += "{" + std::to_string(r.material) + ", " + std::to_string(r.faceCount) + "},\n";
    out += "};\n";
}

// Writes the arrays before the MeshTables object that refers to them by name, since a name must be
// declared before an initialiser can use it.
void AppendMesh(std::string& out, const std::string& prefix, const GeneratedMesh& mesh) {
    out += "\n// " + prefix + "\n";
    if (!mesh.materials.empty())
        AppendMaterials(out, prefix, mesh);
    AppendFaceTable(out, prefix + "Faces", mesh.faces);
    AppendVec3Table(out, prefix + "Vertices", mesh.vertices);
    AppendVec3Table(out, prefix + "Normals", mesh.normals);
    AppendTexCoordTable(out, prefix + "TexCoords", mesh.texCoords);
    AppendCount(out, prefix + "VertexCount", mesh.vertices.size());
    AppendCount(out, prefix + "NormalCount", mesh.normals.size());
    AppendCount(out, prefix + "TexCoordCount", mesh.texCoords.size());
    // A mesh without materials gets no material, texture reference or run arrays above, so the
    // object below must not name them. The two lambdas put nullptr and 0 in their places, even if
    // the mesh has slots or runs.
    bool hasMaterials = !mesh.materials.empty();
    auto table = [&](const char* suffix) { return hasMaterials ? prefix + suffix : std::string("nullptr"); };
    auto count = [&](size_t n) { return std::to_string(hasMaterials ? n : 0); };
    // Also positional: each table is followed by its length, with the runs last. A change to the
    // fields of MeshTables must be repeated here in the same order.
    out += "const MeshTables " + prefix + "Mesh = {" + table("Materials") + ", " +
           count(mesh.materials.size()) + ", " + table("TextureRefs") + ", " +
           count(mesh.textureSlots.size()) + ", " + prefix + "Faces, " + std::to_string(mesh.faces.size()) +
           ", " + prefix + "Vertices, " + std::to_string(mesh.vertices.size()) + ", " + prefix + "Normals, " +
           std::to_string(mesh.normals.size()) + ", " + prefix + "TexCoords, " +
           std::to_string(mesh.texCoords.size()) + ", " + table("Runs") + ", " + count(mesh.runs.size()) +
           "};\n";
}

} // namespace

std::string WriteMeshTables(const GeneratedMesh& berge, const GeneratedMesh& cave,
                            const GeneratedMesh& space) {
    std::string out;
    // Sets aside 8 MiB (8,388,608 bytes) of capacity so that the many small appends seldom move
    // the text. It is no limit, as longer output still grows the string.
    out.reserve(8 << 20);
    out += "// Generated by vemtra_mesh_generator from tools/meshes: the demo's three mesh tables.\n";
    // Must precede the tables: it supplies their types, and its declarations give the const ones
    // external linkage, which a const at namespace scope would otherwise lack.
    out += "#include \"resources/MeshTables.h\"\n";
    AppendMesh(out, "berge", berge);
    AppendMesh(out, "cave", cave);
    AppendMesh(out, "space", space);
    return out;
}
