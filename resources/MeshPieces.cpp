// MeshPieces: the pieces compiled from the tables, and the view-volume test.
#include "resources/MeshPieces.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "resources/MeshTables.h"

namespace {

// The projection times the modelview, as OpenGL keeps them (column after column).
void ClipMatrix(double clip[16]) {
    GLdouble projection[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    GLdouble modelview[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += projection[k * 4 + row] * modelview[column * 4 + k];
            clip[column * 4 + row] = sum;
        }
}

// Whether all eight corners of the box lie beyond one and the same plane of the view
// volume (-w <= x, y, z <= w in clip coordinates). The planes are widened by a small
// margin, so that a box the driver's single-precision transform might still put inside
// is never left out.
bool OutsideTheView(const double clip[16], const float low[3], const float high[3]) {
    constexpr double kMargin = 1e-3;
    int outside[6] = {};
    for (int corner = 0; corner < 8; ++corner) {
        const double p[3] = {corner & 1 ? high[0] : low[0], corner & 2 ? high[1] : low[1],
                             corner & 4 ? high[2] : low[2]};
        double c[4];
        for (int row = 0; row < 4; ++row)
            c[row] = clip[row] * p[0] + clip[4 + row] * p[1] + clip[8 + row] * p[2] + clip[12 + row];
        const double w = c[3] + kMargin * (std::abs(c[3]) + 1.0);
        for (int axis = 0; axis < 3; ++axis) {
            outside[2 * axis] += c[axis] < -w;
            outside[2 * axis + 1] += c[axis] > w;
        }
    }
    return std::any_of(outside, outside + 6, [](int n) { return n == 8; });
}

} // namespace

void EmitMeshFace(const MeshTables& mesh, const MeshFace& face) {
    for (int k = 0; k < 3; ++k) {
        const MeshVec3& normal = mesh.normals[face.normal[k]];
        const MeshTexCoord& texCoord = mesh.texCoords[face.texCoord[k]];
        const MeshVec3& vertex = mesh.vertices[face.vertex[k]];
        glNormal3f(normal.x, normal.y, normal.z);
        glTexCoord2f(texCoord.s, texCoord.t);
        glVertex3f(vertex.x, vertex.y, vertex.z);
    }
}

int MeshPieces::pieceCount() const {
    return static_cast<int>(
        std::count_if(pieces_.begin(), pieces_.end(), [](const Piece& p) { return !p.material; }));
}

void MeshPieces::Build(const MeshTables& mesh, void (*bindMaterial)(int material)) {
    Forget(); // names of before may belong to another context by now
    // The runs of the mesh, or one run of every face for a mesh without materials.
    std::vector<MaterialRun> runs(mesh.runs, mesh.runs + std::max(mesh.runCount, 0));
    if (runs.empty() || !bindMaterial)
        runs.assign(1, MaterialRun{-1, mesh.faceCount});
    size_t total = 0;
    for (const MaterialRun& run : runs)
        total += (run.material >= 0) + (std::max(run.faceCount, 0) + kFacesPerPiece - 1) / kFacesPerPiece;
    pieces_.resize(total);
    if (pieces_.empty())
        return;
    count_ = static_cast<int>(pieces_.size());
    base_ = glGenLists(count_);
    int32_t face = 0;
    size_t next = 0;
    for (const MaterialRun& run : runs) {
        if (run.material >= 0) {
            Piece& piece = pieces_[next];
            piece.list = base_ + static_cast<uint32_t>(next++);
            piece.material = true;
            glNewList(piece.list, GL_COMPILE);
            bindMaterial(run.material);
            glEndList();
        }
        const int32_t end = std::min(face + run.faceCount, mesh.faceCount);
        for (; face < end; face += kFacesPerPiece) {
            Piece& piece = pieces_[next];
            piece.list = base_ + static_cast<uint32_t>(next++);
            const int32_t last = std::min(face + kFacesPerPiece, end);
            const MeshVec3& first = mesh.vertices[mesh.faces[face].vertex[0]];
            float low[3] = {first.x, first.y, first.z};
            float high[3] = {first.x, first.y, first.z};
            glNewList(piece.list, GL_COMPILE);
            glBegin(GL_TRIANGLES);
            for (int32_t f = face; f < last; ++f) {
                EmitMeshFace(mesh, mesh.faces[f]);
                for (int k = 0; k < 3; ++k) {
                    const MeshVec3& v = mesh.vertices[mesh.faces[f].vertex[k]];
                    const float p[3] = {v.x, v.y, v.z};
                    for (int a = 0; a < 3; ++a) {
                        low[a] = std::min(low[a], p[a]);
                        high[a] = std::max(high[a], p[a]);
                    }
                }
            }
            glEnd();
            glEndList();
            std::copy(low, low + 3, piece.low);
            std::copy(high, high + 3, piece.high);
        }
        face = end;
    }
    // Runs that promise more faces than the mesh has leave pieces without faces.
    pieces_.resize(next);
    inView_.assign(next, 0);
}

int MeshPieces::Draw(uint32_t whole) const {
    if (pieces_.empty())
        return 0;
    double clip[16];
    ClipMatrix(clip);
    int inView = 0;
    for (size_t p = 0; p < pieces_.size(); ++p) {
        const Piece& piece = pieces_[p];
        inView_[p] = piece.material || !OutsideTheView(clip, piece.low, piece.high);
        inView += !piece.material && inView_[p];
    }
    // With all but a few pieces in view, calling them one by one costs more than it saves.
    if (whole != 0 && inView * 8 >= pieceCount() * 7) {
        glCallList(whole);
        return inView;
    }
    for (size_t p = 0; p < pieces_.size(); ++p)
        if (inView_[p])
            glCallList(pieces_[p].list);
    return inView;
}

void MeshPieces::Delete() {
    if (count_ > 0)
        glDeleteLists(base_, count_);
    Forget();
}

void MeshPieces::Forget() {
    std::vector<Piece>().swap(pieces_); // its memory too: a later start-up builds anew
    std::vector<uint8_t>().swap(inView_);
    base_ = 0;
    count_ = 0;
}
