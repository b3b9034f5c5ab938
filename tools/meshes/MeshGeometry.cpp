// Triangle queries; see MeshGeometry.h. Closest points follow the usual Voronoi-region
// walk over the triangle's corners and edges.

#include "MeshGeometry.h"

// Measures how near points, segments and rays come to a triangle, keeping no state between calls.
// The segment-triangle distance looks for a crossing first, then takes the smallest of the
// point-triangle and segment-segment results. The ray test stands apart and solves for its hit
// directly.
Vec3 ClosestPointOnTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
    Vec3 ab = b - a, ac = c - a, ap = p - a;
    double d1 = Dot(ab, ap), d2 = Dot(ac, ap);
    if (d1 <= 0 && d2 <= 0)
        return a;
    Vec3 bp = p - b;
    double d3 = Dot(ab, bp), d4 = Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3)
        return b;
    // vc, vb and va are unnormalised barycentric weights of c, b and a. One at or below zero puts
    // p on or beyond the opposite edge, here a-b.
    double vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0)
        return a + ab * (d1 / (d1 - d3));
    Vec3 cp = p - c;
    double d5 = Dot(ab, cp), d6 = Dot(ac, cp);
    if (d6 >= 0 && d5 <= d6)
        return c;
    double vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0)
        return a + ac * (d2 / (d2 - d6));
    double va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    double denom = 1.0 / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

double SegmentSegmentDistance(Vec3 p0, Vec3 p1, Vec3 q0, Vec3 q1) {
    Vec3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
    double a = Dot(d1, d1), e = Dot(d2, d2), f = Dot(d2, r);
    double s = 0, t = 0;
    if (a <= 1e-12 && e <= 1e-12)
        return Length(r);
    if (a <= 1e-12) {
        t = Clamp(f / e, 0.0, 1.0);
    } else {
        double c = Dot(d1, r);
        if (e <= 1e-12) {
            s = Clamp(-c / a, 0.0, 1.0);
        } else {
            double b = Dot(d1, d2), denom = a * e - b * b;
            // For nearly parallel segments the denominator vanishes, so s stays at 0 and t is
            // solved for that end.
            s = denom > 1e-12 ? Clamp((b * f - c * e) / denom, 0.0, 1.0) : 0.0;
            t = (b * s + f) / e;
            // Pinning t to an end invalidates s, which was solved for the unpinned t, so s is
            // solved again.
            if (t < 0) {
                t = 0;
                s = Clamp(-c / a, 0.0, 1.0);
            } else if (t > 1) {
                t = 1;
                s = Clamp((b - c) / a, 0.0, 1.0);
            }
        }
    }
    return Length((p0 + d1 * s) - (q0 + d2 * t));
}

double SegmentTriangleDistance(Vec3 p0, Vec3 p1, Vec3 a, Vec3 b, Vec3 c) {
    // Crossing: the segment's ends lie on opposite sides and the crossing point is inside.
    Vec3 n = Cross(b - a, c - a);
    double s0 = Dot(p0 - a, n), s1 = Dot(p1 - a, n);
    if ((s0 <= 0 && s1 >= 0) || (s0 >= 0 && s1 <= 0)) {
        // Equal offsets can only both be zero here: the segment lies in the plane, and the
        // distances below settle it.
        if (s0 != s1) {
            // Offsets 3 and -1 give 3 / 4, a crossing three quarters of the way along.
            Vec3 x = p0 + (p1 - p0) * (s0 / (s0 - s1));
            if (Dot(Cross(b - a, x - a), n) >= 0 && Dot(Cross(c - b, x - b), n) >= 0 &&
                Dot(Cross(a - c, x - c), n) >= 0)
                return 0.0;
        }
    }
    // Without a crossing, the shortest distance involves an end of the segment or an edge of the
    // triangle.
    double best = std::min(Length(p0 - ClosestPointOnTriangle(p0, a, b, c)),
                           Length(p1 - ClosestPointOnTriangle(p1, a, b, c)));
    best = std::min(best, SegmentSegmentDistance(p0, p1, a, b));
    best = std::min(best, SegmentSegmentDistance(p0, p1, b, c));
    best = std::min(best, SegmentSegmentDistance(p0, p1, c, a));
    return best;
}

double RayTriangle(Vec3 origin, Vec3 dir, Vec3 a, Vec3 b, Vec3 c) {
    Vec3 e1 = b - a, e2 = c - a;
    Vec3 p = Cross(dir, e2);
    double det = Dot(e1, p);
    if (std::fabs(det) < 1e-12)
        return -1;
    double inv = 1.0 / det;
    Vec3 s = origin - a;
    double u = Dot(s, p) * inv;
    if (u < 0 || u > 1)
        return -1;
    Vec3 q = Cross(s, e1);
    double v = Dot(dir, q) * inv;
    if (v < 0 || u + v > 1)
        return -1;
    double t = Dot(e2, q) * inv;
    // t counts lengths of dir, so it is a distance only when dir is a unit vector.
    return t > 0 ? t : -1;
}
