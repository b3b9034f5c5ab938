// Quadric-error edge collapse (Garland and Heckbert) down to an exact face count; see
// TriangleSoup.h. A collapse is refused when it would break the manifold (the two ends
// share more than the two opposite corners), flip or crush a neighbouring face, or make
// an edge longer than the limit. Ties are broken by edge order, so the result is the
// same on every run.

#include <algorithm>
#include <functional>
#include <cstdint>
#include <cstdio>
#include <queue>

#include "TriangleSoup.h"

namespace {

// Weighted sum of squared distances to a set of planes, kept as the upper triangle of a symmetric
// matrix. Because the entries simply add, the error of two merged vertices is the sum of their
// quadrics, and no list of planes has to be kept.
struct Quadric {
    double m[10] = {0}; // symmetric 4x4: a2 ab ac ad b2 bc bd c2 cd d2
    // The plane is ax + by + cz + d = 0 with a unit normal, otherwise Error would not measure
    // distance. The plane z = 0 with weight 2 sets only m[7] = 2, so a point at height 3 has error
    // 2 * 9 = 18.
    void AddPlane(double a, double b, double c, double d, double w) {
        double p[4] = {a, b, c, d};
        int n = 0;
        for (int i = 0; i < 4; ++i)
            for (int j = i; j < 4; ++j)
                m[n++] += w * p[i] * p[j];
    }
    Quadric& operator+=(const Quadric& o) {
        for (int i = 0; i < 10; ++i)
            m[i] += o.m[i];
        return *this;
    }
    double Error(Vec3 v) const {
        double x = v.x, y = v.y, z = v.z;
        return m[0] * x * x + 2 * m[1] * x * y + 2 * m[2] * x * z + 2 * m[3] * x + m[4] * y * y +
               2 * m[5] * y * z + 2 * m[6] * y + m[7] * z * z + 2 * m[8] * z + m[9];
    }
    // Finds the point where the gradient of Error is zero by Cramer's rule. In flat or
    // straight-ridged surroundings the planes don't fix a single point and the determinant is near
    // zero; `out` is then left untouched and the caller needs another position.
    bool Optimum(Vec3& out) const {
        double a[3][3] = {{m[0], m[1], m[2]}, {m[1], m[4], m[5]}, {m[2], m[5], m[7]}};
        double b[3] = {-m[3], -m[6], -m[8]};
        double det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                     a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                     a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
        if (std::fabs(det) < 1e-9)
            return false;
        auto solve = [&](int col) {
            double t[3][3];
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c)
                    t[r][c] = c == col ? b[r] : a[r][c];
            return (t[0][0] * (t[1][1] * t[2][2] - t[1][2] * t[2][1]) -
                    t[0][1] * (t[1][0] * t[2][2] - t[1][2] * t[2][0]) +
                    t[0][2] * (t[1][0] * t[2][1] - t[1][1] * t[2][0])) /
                   det;
        };
        out = {solve(0), solve(1), solve(2)};
        return true;
    }
};

struct Candidate {
    double cost;
    int a, b;
    // The stamps of both ends when the edge was priced. A later mismatch means that an end has
    // moved and that cost and target are out of date.
    uint32_t stampA, stampB;
    Vec3 target;
    bool operator<(const Candidate& o) const {
        if (cost != o.cost)
            return cost > o.cost; // min-heap
        if (a != o.a)
            return a > o.a;
        return b > o.b;
    }
};

// Works on its own copy of the faces but moves positions directly in the caller's mesh, so the two
// agree again only after Compact. Faces and vertices are flagged dead rather than erased, which
// keeps indices stable during the run; code that walks around_ therefore has to test alive_.
class Decimator {
  public:
    Decimator(IndexedMesh& mesh, double maxEdge, const std::function<double(Vec3)>& edgeScale)
        : mesh_(mesh), maxEdge_(maxEdge), maxEdgeLimit_(maxEdge * 1.25), edgeScale_(edgeScale) {
        size_t nv = mesh.positions.size();
        faces_.assign(mesh.triangles.begin(), mesh.triangles.end());
        alive_.assign(faces_.size(), true);
        around_.resize(nv);
        quadrics_.resize(nv);
        stamp_.assign(nv, 0);
        removed_.assign(nv, false);
        for (size_t f = 0; f < faces_.size(); ++f) {
            for (int v : faces_[f])
                around_[v].push_back(static_cast<int>(f));
            Vec3 n = FaceNormalRaw(static_cast<int>(f));
            double area = Length(n);
            // A face without area has no normal to divide out. It adds no plane but still counts
            // as a face and stays in around_.
            if (area <= 0)
                continue;
            n = n * (1.0 / area);
            double d = -Dot(n, mesh.positions[faces_[f][0]]);
            // The weight is the raw cross product's length, twice the face's area, so large faces
            // hold their shape more strongly than small ones.
            for (int v : faces_[f])
                quadrics_[v].AddPlane(n.x, n.y, n.z, d, area);
        }
        faceCount_ = static_cast<int>(faces_.size());
        QueueAllEdges();
    }

    void QueueAllEdges() {
        heap_ = {};
        for (size_t f = 0; f < faces_.size(); ++f) {
            if (!alive_[f])
                continue;
            for (int k = 0; k < 3; ++k) {
                int a = faces_[f][k], b = faces_[f][(k + 1) % 3];
                // In a closed, consistently wound mesh the two faces at an edge run along it in
                // opposite directions, so this test queues the edge once. It also makes the lower
                // index the surviving end.
                if (a < b)
                    Push(a, b);
            }
        }
    }

    bool Run(int target) {
        // A refused edge leaves the queue; when the queue runs dry every remaining edge is
        // queued again, with the sliver and length limits a little looser each round.
        for (int round = 0; round < 12 && faceCount_ > target; ++round) {
            if (round > 0) {
                // The edge limit grows 4% a round and reaches its 1.25 cap in the sixth loosening;
                // the shape limit keeps shrinking, from 0.08 to about 0.013 in the last round.
                maxEdge_ = std::min(maxEdge_ * 1.04, maxEdgeLimit_);
                minShape_ *= 0.85;
                QueueAllEdges();
            }
            while (faceCount_ > target && !heap_.empty()) {
                Candidate c = heap_.top();
                heap_.pop();
                // Outdated entries are skipped here instead of being searched for in the heap;
                // Collapse has already queued fresh ones for the surviving vertex.
                if (removed_[c.a] || removed_[c.b] || stamp_[c.a] != c.stampA || stamp_[c.b] != c.stampB)
                    continue;
                if (!CanCollapse(c.a, c.b, c.target))
                    continue;
                Collapse(c.a, c.b, c.target);
            }
        }
        // Runs even when the target was missed, so the caller gets a consistent mesh along with
        // the false result. A collapse in a closed mesh takes two faces: from 100 faces a target
        // of 41 ends at 40 and returns false.
        Compact();
        if (faceCount_ != target)
            std::fprintf(stderr, "decimation stopped at %d faces (target %d)\n", faceCount_, target);
        return faceCount_ == target;
    }

  private:
    Vec3 FaceNormalRaw(int f) const {
        const auto& t = faces_[f];
        const auto& p = mesh_.positions;
        return Cross(p[t[1]] - p[t[0]], p[t[2]] - p[t[0]]);
    }

    void Push(int a, int b) {
        Quadric q = quadrics_[a];
        q += quadrics_[b];
        Vec3 pa = mesh_.positions[a], pb = mesh_.positions[b];
        Vec3 best = (pa + pb) * 0.5;
        double bestCost = q.Error(best);
        Vec3 opt;
        // A nearly singular system can put the optimum far away, so it counts only within one edge
        // length of the midpoint.
        if (q.Optimum(opt) && Length(opt - best) < Length(pa - pb)) {
            double e = q.Error(opt);
            if (e < bestCost) {
                bestCost = e;
                best = opt;
            }
        }
        for (Vec3 p : {pa, pb}) {
            double e = q.Error(p);
            if (e < bestCost) {
                bestCost = e;
                best = p;
            }
        }
        // Prefer short edges among equals, so the triangles stay even in size.
        bestCost = std::max(bestCost, 0.0) + 1e-4 * Dot(pa - pb, pa - pb);
        heap_.push({bestCost, a, b, stamp_[a], stamp_[b], best});
    }

    std::vector<int> Neighbours(int v) const {
        std::vector<int> out;
        for (int f : around_[v])
            if (alive_[f])
                for (int w : faces_[f])
                    if (w != v)
                        out.push_back(w);
        // The sorted, duplicate-free order is required by set_intersection in CanCollapse, and it
        // keeps the order of pushes in Collapse repeatable.
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }

    bool CanCollapse(int a, int b, Vec3 target) const {
        std::vector<int> na = Neighbours(a), nb = Neighbours(b);
        std::vector<int> common;
        std::set_intersection(na.begin(), na.end(), nb.begin(), nb.end(), std::back_inserter(common));
        // The two faces at the edge supply two common neighbours. A third would mean a loop of
        // three edges that is not a face, and merging its ends would pinch the surface together.
        if (common.size() != 2)
            return false;
        for (int v : {a, b})
            for (int f : around_[v]) {
                if (!alive_[f])
                    continue;
                const auto& t = faces_[f];
                bool hasA = t[0] == a || t[1] == a || t[2] == a;
                bool hasB = t[0] == b || t[1] == b || t[2] == b;
                if (hasA && hasB)
                    continue; // removed by the collapse
                Vec3 p[3];
                // Builds the face as it would be after the move, without changing the mesh, so a
                // refusal needs no undoing.
                for (int k = 0; k < 3; ++k)
                    p[k] = (t[k] == a || t[k] == b) ? target : mesh_.positions[t[k]];
                Vec3 before = Normalize(FaceNormalRaw(f));
                Vec3 afterRaw = Cross(p[1] - p[0], p[2] - p[0]);
                double area = Length(afterRaw);
                if (area < 1e-9)
                    return false;
                // The limit 0.3 is a cosine: a face may turn by about 72 degrees at most.
                if (Dot(before, afterRaw * (1.0 / area)) < 0.3)
                    return false;
                // Reject slivers: the area against the longest edge squared.
                double longest = 0;
                for (int k = 0; k < 3; ++k)
                    longest = std::max(longest, Length(p[(k + 1) % 3] - p[k]));
                double allowed = edgeScale_ ? maxEdge_ * edgeScale_(target) : maxEdge_;
                // Twice the area over the longest edge squared equals height over longest edge:
                // about 0.87 for an equilateral triangle, while 0.08 refuses heights below 8% of
                // the longest edge.
                if (longest > allowed || area / (longest * longest) < minShape_)
                    return false;
            }
        return true;
    }

    void Collapse(int a, int b, Vec3 target) {
        for (int f : around_[b]) {
            if (!alive_[f])
                continue;
            auto& t = faces_[f];
            bool hasA = t[0] == a || t[1] == a || t[2] == a;
            if (hasA) {
                alive_[f] = false;
                --faceCount_;
                continue;
            }
            for (int& v : t)
                if (v == b)
                    v = a;
            // The faces of `b` that survive now belong to `a`. Dead faces stay listed at the
            // opposite corners.
            around_[a].push_back(f);
        }
        removed_[b] = true;
        around_[b].clear();
        mesh_.positions[a] = target;
        quadrics_[a] += quadrics_[b];
        std::vector<int> kept;
        for (int f : around_[a])
            if (alive_[f])
                kept.push_back(f);
        std::sort(kept.begin(), kept.end());
        kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
        around_[a] = kept;
        // Only the edges at `a` change cost; other queued edges keep theirs and are
        // checked again when they come up.
        ++stamp_[a];
        for (int w : Neighbours(a))
            Push(std::min(a, w), std::max(a, w));
    }

    // Numbers vertices in the order the surviving faces first use them and drops the rest. The
    // class's other tables keep the old numbering, so nothing may collapse after this.
    void Compact() {
        std::vector<int> remap(mesh_.positions.size(), -1);
        std::vector<Vec3> positions;
        std::vector<std::array<int, 3>> triangles;
        for (size_t f = 0; f < faces_.size(); ++f) {
            if (!alive_[f])
                continue;
            std::array<int, 3> t;
            for (int k = 0; k < 3; ++k) {
                int v = faces_[f][k];
                if (remap[v] < 0) {
                    remap[v] = static_cast<int>(positions.size());
                    positions.push_back(mesh_.positions[v]);
                }
                t[k] = remap[v];
            }
            triangles.push_back(t);
        }
        mesh_.positions = std::move(positions);
        mesh_.triangles = std::move(triangles);
    }

    IndexedMesh& mesh_;
    double maxEdge_, maxEdgeLimit_;
    std::function<double(Vec3)> edgeScale_;
    std::vector<std::array<int, 3>> faces_;
    std::vector<bool> alive_;
    std::vector<std::vector<int>> around_;
    std::vector<Quadric> quadrics_;
    std::vector<uint32_t> stamp_;
    std::vector<bool> removed_;
    std::priority_queue<Candidate> heap_;
    int faceCount_ = 0;
    double minShape_ = 0.08;
};

} // namespace

// Changes `mesh` in place and returns true only if exactly `targetFaces` remain. An empty
// `edgeScale` means the same edge limit everywhere; otherwise the limit is multiplied by its value
// at the collapse target.
bool Decimate(IndexedMesh& mesh, int targetFaces, double maxEdge,
              const std::function<double(Vec3)>& edgeScale) {
    return Decimator(mesh, maxEdge, edgeScale).Run(targetFaces);
}
