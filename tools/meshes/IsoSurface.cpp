// Field sampling and marching tetrahedra; see TriangleSoup.h. Each grid cube is cut into
// six tetrahedra around its main diagonal, which needs no case table with ambiguities and
// gives a watertight surface; surface points on grid edges are shared by edge key.

#include <cstdint>
#include <unordered_map>

#include "TriangleSoup.h"

FieldGrid SampleField(Vec3 origin, double cell, int nx, int ny, int nz,
                      const std::function<double(Vec3)>& field, double borderValue) {
    FieldGrid grid;
    grid.origin = origin;
    grid.cell = cell;
    grid.nx = nx;
    grid.ny = ny;
    grid.nz = nz;
    grid.values.resize(static_cast<size_t>(nx) * ny * nz);
    for (int k = 0; k < nz; ++k)
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                bool border = i == 0 || j == 0 || k == 0 || i == nx - 1 || j == ny - 1 || k == nz - 1;
                double v = border ? borderValue : field(origin + Vec3{i * cell, j * cell, k * cell});
                // Keep exact zeros off the grid so every surface point lies strictly inside an edge.
                if (v == 0.0)
                    v = 1e-6;
                grid.values[(static_cast<size_t>(k) * ny + j) * nx + i] = static_cast<float>(v);
            }
    return grid;
}

namespace {

class TetMarcher {
  public:
    explicit TetMarcher(const FieldGrid& grid) : grid_(grid) {}

    IndexedMesh Run() {
        // Cube corners: bit 0 = +x, bit 1 = +y, bit 2 = +z. Six tetrahedra share corners 0 and 7.
        static const int tets[6][4] = {{0, 1, 3, 7}, {0, 3, 2, 7}, {0, 2, 6, 7},
                                       {0, 6, 4, 7}, {0, 4, 5, 7}, {0, 5, 1, 7}};
        for (int k = 0; k + 1 < grid_.nz; ++k)
            for (int j = 0; j + 1 < grid_.ny; ++j)
                for (int i = 0; i + 1 < grid_.nx; ++i) {
                    int64_t corner[8];
                    bool anyOpen = false, anyRock = false;
                    for (int c = 0; c < 8; ++c) {
                        int ci = i + (c & 1), cj = j + ((c >> 1) & 1), ck = k + ((c >> 2) & 1);
                        corner[c] = Index(ci, cj, ck);
                        (Value(corner[c]) < 0 ? anyOpen : anyRock) = true;
                    }
                    if (!anyOpen || !anyRock)
                        continue;
                    for (const auto& t : tets)
                        Tet(corner[t[0]], corner[t[1]], corner[t[2]], corner[t[3]]);
                }
        return std::move(mesh_);
    }

  private:
    int64_t Index(int i, int j, int k) const {
        return (static_cast<int64_t>(k) * grid_.ny + j) * grid_.nx + i;
    }
    float Value(int64_t index) const { return grid_.values[index]; }
    Vec3 Position(int64_t index) const {
        int64_t i = index % grid_.nx, j = (index / grid_.nx) % grid_.ny,
                k = index / (int64_t(grid_.nx) * grid_.ny);
        return grid_.origin + Vec3{i * grid_.cell, j * grid_.cell, k * grid_.cell};
    }

    int EdgePoint(int64_t a, int64_t b) {
        if (a > b)
            std::swap(a, b);
        uint64_t key = static_cast<uint64_t>(a) * 0x9E3779B97F4A7C15ULL ^ static_cast<uint64_t>(b);
        auto range = points_.equal_range(key);
        for (auto it = range.first; it != range.second; ++it)
            if (it->second.a == a && it->second.b == b)
                return it->second.index;
        double va = Value(a), vb = Value(b);
        // Kept off the grid corners, so no surface triangle collapses to a sliver.
        double t = Clamp(va / (va - vb), 0.02, 0.98);
        mesh_.positions.push_back(Lerp(Position(a), Position(b), t));
        int index = static_cast<int>(mesh_.positions.size()) - 1;
        points_.emplace(key, EdgeEntry{a, b, index});
        return index;
    }

    // Adds triangle p, q, r turned to face away from `rock` (a rock corner's position).
    void Emit(int p, int q, int r, Vec3 rock) {
        Vec3 a = mesh_.positions[p], b = mesh_.positions[q], c = mesh_.positions[r];
        Vec3 n = Cross(b - a, c - a);
        if (Dot(n, a - rock) < 0)
            std::swap(q, r);
        if (p != q && q != r && p != r)
            mesh_.triangles.push_back({p, q, r});
    }

    void Tet(int64_t v0, int64_t v1, int64_t v2, int64_t v3) {
        int64_t v[4] = {v0, v1, v2, v3};
        int64_t rock[4], open[4];
        int nr = 0, no = 0;
        for (int64_t x : v)
            (Value(x) < 0 ? open[no++] : rock[nr++]) = x;
        if (nr == 0 || no == 0)
            return;
        Vec3 rockPos = Position(rock[0]);
        if (nr == 1 || no == 1) {
            // One corner alone: one triangle across its three edges.
            int64_t lone = nr == 1 ? rock[0] : open[0];
            int64_t* others = nr == 1 ? open : rock;
            Vec3 ref = nr == 1 ? rockPos : Vec3{};
            int p = EdgePoint(lone, others[0]), q = EdgePoint(lone, others[1]),
                r = EdgePoint(lone, others[2]);
            if (nr == 1) {
                Emit(p, q, r, ref);
            } else {
                // The lone corner is open: the rock lies on the side of the other three.
                Vec3 rockCentre = (Position(rock[0]) + Position(rock[1]) + Position(rock[2])) * (1.0 / 3.0);
                Emit(p, q, r, rockCentre);
            }
            return;
        }
        // Two and two: a quad across four edges.
        int p = EdgePoint(rock[0], open[0]), q = EdgePoint(rock[0], open[1]);
        int r = EdgePoint(rock[1], open[1]), s = EdgePoint(rock[1], open[0]);
        Vec3 rockCentre = (Position(rock[0]) + Position(rock[1])) * 0.5;
        Emit(p, q, r, rockCentre);
        Emit(p, r, s, rockCentre);
    }

    struct EdgeEntry {
        int64_t a, b;
        int index;
    };
    const FieldGrid& grid_;
    IndexedMesh mesh_;
    std::unordered_multimap<uint64_t, EdgeEntry> points_;
};

} // namespace

IndexedMesh ExtractIsoSurface(const FieldGrid& grid) {
    return TetMarcher(grid).Run();
}

std::vector<Vec3> VertexNormals(const IndexedMesh& mesh) {
    std::vector<Vec3> normals(mesh.positions.size());
    for (const auto& t : mesh.triangles) {
        Vec3 n =
            Cross(mesh.positions[t[1]] - mesh.positions[t[0]], mesh.positions[t[2]] - mesh.positions[t[0]]);
        for (int v : t)
            normals[v] += n;
    }
    for (Vec3& n : normals)
        n = Normalize(n);
    return normals;
}
