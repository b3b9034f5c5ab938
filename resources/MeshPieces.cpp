// MeshPieces: the pieces compiled from the tables, and the view-volume test.
#include "resources/MeshPieces.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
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

// A piece's faces: order[first, last) in table order, and the box around their corners.
struct FaceGroup {
    size_t first;
    size_t last;
    float low[3];
    float high[3];
};

// The box around the corners of the faces order[first, last).
void BoxAroundFaces(const MeshTables& mesh, const std::vector<int32_t>& order, FaceGroup& group) {
    const MeshVec3& start = mesh.vertices[mesh.faces[order[group.first]].vertex[0]];
    const float first[3] = {start.x, start.y, start.z};
    std::copy(first, first + 3, group.low);
    std::copy(first, first + 3, group.high);
    for (size_t i = group.first; i < group.last; ++i)
        for (int k = 0; k < 3; ++k) {
            const MeshVec3& v = mesh.vertices[mesh.faces[order[i]].vertex[k]];
            const float p[3] = {v.x, v.y, v.z};
            for (int a = 0; a < 3; ++a) {
                group.low[a] = std::min(group.low[a], p[a]);
                group.high[a] = std::max(group.high[a], p[a]);
            }
        }
}

// Appends the faces [begin, end) to `order` in groups of at most kFacesPerPiece faces that
// lie close together: the faces are halved at the median of their centres along the
// axis where the centres spread widest, until every half is small enough. Each group
// keeps its faces in table order, so within a group the faces are drawn as the whole
// list draws them.
void GroupFacesByPlace(const MeshTables& mesh, int32_t begin, int32_t end, std::vector<int32_t>& order,
                       std::vector<FaceGroup>& groups) {
    if (end <= begin)
        return;
    const size_t offset = order.size();
    std::vector<std::array<float, 3>> centres(static_cast<size_t>(end - begin));
    for (int32_t f = begin; f < end; ++f) {
        order.push_back(f);
        std::array<float, 3>& centre = centres[static_cast<size_t>(f - begin)];
        centre = {0.0f, 0.0f, 0.0f};
        for (int k = 0; k < 3; ++k) {
            const MeshVec3& v = mesh.vertices[mesh.faces[f].vertex[k]];
            centre[0] += v.x / 3.0f;
            centre[1] += v.y / 3.0f;
            centre[2] += v.z / 3.0f;
        }
    }
    const auto centreOf = [&](int32_t f) -> const std::array<float, 3>& {
        return centres[static_cast<size_t>(f - begin)];
    };
    std::vector<std::pair<size_t, size_t>> pending{{offset, order.size()}};
    while (!pending.empty()) {
        const auto [first, last] = pending.back();
        pending.pop_back();
        const auto from = order.begin() + static_cast<std::ptrdiff_t>(first);
        const auto to = order.begin() + static_cast<std::ptrdiff_t>(last);
        if (last - first <= static_cast<size_t>(MeshPieces::kFacesPerPiece)) {
            std::sort(from, to);
            FaceGroup group{first, last, {}, {}};
            BoxAroundFaces(mesh, order, group);
            groups.push_back(group);
            continue;
        }
        std::array<float, 3> low = centreOf(*from), high = low;
        for (auto i = from; i != to; ++i)
            for (int a = 0; a < 3; ++a) {
                low[a] = std::min(low[a], centreOf(*i)[a]);
                high[a] = std::max(high[a], centreOf(*i)[a]);
            }
        int axis = 0;
        for (int a = 1; a < 3; ++a)
            if (high[a] - low[a] > high[axis] - low[axis])
                axis = a;
        const size_t middle = first + (last - first) / 2;
        const auto at = order.begin() + static_cast<std::ptrdiff_t>(middle);
        // Ties at the median are ordered by face number, so the halves do not depend on
        // how the library's selection happens to arrange equal centres.
        std::nth_element(from, at, to, [&](int32_t a, int32_t b) {
            const float ca = centreOf(a)[axis], cb = centreOf(b)[axis];
            return ca < cb || (ca == cb && a < b);
        });
        // The second half goes on the stack first, so groups come out in split order.
        pending.emplace_back(middle, last);
        pending.emplace_back(first, middle);
    }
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
    // Each run's faces grouped by place; a run that promises more faces than the mesh
    // has keeps only those it has.
    std::vector<FaceGroup> groups;
    std::vector<int32_t> order;
    std::vector<size_t> runGroups(runs.size() + 1, 0);
    int32_t face = 0;
    for (size_t r = 0; r < runs.size(); ++r) {
        const int64_t promised = int64_t{face} + std::max(runs[r].faceCount, 0);
        const int32_t end = static_cast<int32_t>(std::min<int64_t>(promised, std::max(mesh.faceCount, 0)));
        GroupFacesByPlace(mesh, face, end, order, groups);
        runGroups[r + 1] = groups.size();
        face = end;
    }
    size_t total = groups.size();
    for (const MaterialRun& run : runs)
        total += run.material >= 0;
    pieces_.resize(total);
    if (pieces_.empty())
        return;
    count_ = static_cast<int>(pieces_.size());
    base_ = glGenLists(count_);
    size_t next = 0;
    for (size_t r = 0; r < runs.size(); ++r) {
        if (runs[r].material >= 0) {
            Piece& piece = pieces_[next];
            piece.list = base_ + static_cast<uint32_t>(next++);
            piece.material = true;
            glNewList(piece.list, GL_COMPILE);
            bindMaterial(runs[r].material);
            glEndList();
        }
        for (size_t g = runGroups[r]; g < runGroups[r + 1]; ++g) {
            Piece& piece = pieces_[next];
            piece.list = base_ + static_cast<uint32_t>(next++);
            std::copy(groups[g].low, groups[g].low + 3, piece.low);
            std::copy(groups[g].high, groups[g].high + 3, piece.high);
            glNewList(piece.list, GL_COMPILE);
            glBegin(GL_TRIANGLES);
            for (size_t i = groups[g].first; i < groups[g].last; ++i)
                EmitMeshFace(mesh, mesh.faces[order[i]]);
            glEnd();
            glEndList();
        }
    }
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
