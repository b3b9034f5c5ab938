// Parametric parts; see MeshParts.h.

#include "MeshParts.h"

#include <algorithm>
#include <stdexcept>

// Builds surfaces as loose triangles and merges them into an indexed mesh. The sweep and the box
// both lay out grids of quads, each cut in two along its a-c diagonal. A part can then be padded
// to an exact face count before its corners are turned into shared rows of the mesh. Winding is
// kept throughout, so the corner order chosen at the start decides which side is the front.
void AddQuad(Part& part, const Corner& a, const Corner& b, const Corner& c, const Corner& d) {
    part.push_back({a, b, c});
    part.push_back({c, d, a});
}

namespace {
double TriangleArea(const Triangle& t) {
    return Length(Cross(t[1].position - t[0].position, t[2].position - t[0].position)) * 0.5;
}
} // namespace

void PadToFaceCount(Part& part, size_t faces) {
    // Each split adds two faces, so only an even shortfall can be filled: 10 faces can become 14
    // but not 13.
    if (part.size() > faces || (faces - part.size()) % 2 != 0)
        throw std::runtime_error("a part cannot be padded to its face count");
    while (part.size() < faces) {
        size_t largest = 0;
        for (size_t i = 1; i < part.size(); ++i)
            if (TriangleArea(part[i]) > TriangleArea(part[largest]))
                largest = i;
        // A copy is needed, because the slot is overwritten below while the old corners are still
        // in use.
        Triangle t = part[largest];
        Corner m;
        m.position = (t[0].position + t[1].position + t[2].position) * (1.0 / 3);
        m.normal = Normalize(t[0].normal + t[1].normal + t[2].normal);
        m.s = (t[0].s + t[1].s + t[2].s) / 3;
        m.t = (t[0].t + t[1].t + t[2].t) / 3;
        // Each new triangle keeps one old edge in its old direction, so all three face the same
        // way as before.
        part[largest] = {t[0], t[1], m};
        part.push_back({t[1], t[2], m});
        part.push_back({t[2], t[0], m});
    }
}

Part SweepGrid(int uSteps, int vSteps, bool uClosed, bool vClosed,
               const std::function<Vec3(double, double)>& point,
               const std::function<Vec3(double, double)>& normal, double sScale, double tScale, bool flat) {
    Part part;
    auto corner = [&](int i, int j) {
        double u = double(i) / uSteps, v = double(j) / vSteps;
        // The last step of a closed direction reuses parameter 0, so the seam's positions match
        // bit for bit and AddPart can share them.
        double uw = uClosed && i == uSteps ? 0.0 : u, vw = vClosed && j == vSteps ? 0.0 : v;
        Corner c;
        c.position = point(uw, vw);
        c.normal = normal(uw, vw);
        // Taken from the step, not the wrapped parameter, so the texture runs on across the seam.
        // With sScale 0.25, step 3 gives 0.75.
        c.s = i * sScale;
        c.t = j * tScale;
        return c;
    };
    for (int i = 0; i < uSteps; ++i)
        for (int j = 0; j < vSteps; ++j) {
            Corner a = corner(i, j), b = corner(i + 1, j), c = corner(i + 1, j + 1), d = corner(i, j + 1);
            if (flat) {
                // The cross product of the diagonals still gives a normal when one side of the
                // quad has shrunk to a point.
                Vec3 n = Normalize(Cross(c.position - a.position, d.position - b.position));
                a.normal = b.normal = c.normal = d.normal = n;
            }
            AddQuad(part, a, b, c, d);
        }
    return part;
}

Part Slab(Vec3 centre, Vec3 ax, Vec3 ay, Vec3 az, Vec3 half, int nx, int ny, int nz, double tile) {
    Part part;
    // One side: the face at +/- axis `n` spanned by axes e1, e2 with n1 x n2 quads.
    auto side = [&](Vec3 n, double hn, Vec3 e1, double h1, int n1, Vec3 e2, double h2, int n2) {
        for (int i = 0; i < n1; ++i)
            for (int j = 0; j < n2; ++j) {
                auto corner = [&](int a, int b) {
                    double u = -1 + 2.0 * a / n1, v = -1 + 2.0 * b / n2;
                    Corner c;
                    c.position = centre + n * hn + e1 * (u * h1) + e2 * (v * h2);
                    c.normal = n;
                    // Runs from 0 to 2 * h1 / tile: a half size of 3 with tile 2 gives 3 repeats.
                    c.s = (u + 1) * h1 / tile;
                    c.t = (v + 1) * h2 / tile;
                    return c;
                };
                AddQuad(part, corner(i, j), corner(i + 1, j), corner(i + 1, j + 1), corner(i, j + 1));
            }
    };
    // e1 x e2 must point along n for a counter-clockwise front.
    side(ay, half.y, az, half.z, nz, ax, half.x, nx);
    // Opposite sides swap e1 and e2 to reverse the winding; each axis must move with its own half
    // size and count.
    side(-ay, half.y, ax, half.x, nx, az, half.z, nz);
    side(ax, half.x, ay, half.y, ny, az, half.z, nz);
    side(-ax, half.x, az, half.z, nz, ay, half.y, ny);
    side(az, half.z, ax, half.x, nx, ay, half.y, ny);
    side(-az, half.z, ay, half.y, ny, ax, half.x, nx);
    return part;
}

void AddPart(GeneratedMesh& mesh, const Part& part, int material,
             std::map<std::array<uint32_t, 3>, int>& vertexIndex) {
    mesh.UseMaterial(material);
    for (const Triangle& tri : part) {
        int v[3], n[3], t[3];
        for (int k = 0; k < 3; ++k) {
            const Corner& c = tri[k];
            // Keys compare the rounded float bits, so corners that differ only in double precision
            // still share a vertex.
            std::array<uint32_t, 3> key = {FloatBits(ToFloat(c.position.x)), FloatBits(ToFloat(c.position.y)),
                                           FloatBits(ToFloat(c.position.z))};
            // The map holds indices into this mesh; passing it on to the next part shares vertices
            // between parts as well.
            auto found = vertexIndex.find(key);
            if (found == vertexIndex.end())
                found = vertexIndex.emplace(key, mesh.AddVertex(c.position)).first;
            v[k] = found->second;
            n[k] = mesh.Normal(c.normal, 0);
            t[k] = mesh.TexCoord(c.s, c.t, 0);
        }
        mesh.AddFace(v, n, t);
    }
}
