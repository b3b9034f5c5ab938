// The space structure, built from parametric parts in material-run order:
//   material 0 (slot 65, sphere-mapped)  the faceted mirror ball, 84 x 43 facets
//   materials 1 and 2 (slots 60, 61)      two modules: hulls, collar and masts in 1;
//                                         solar wings and dishes in 2
//   material 3 (slot 62)                  hull plating: the horizontal and the vertical
//                                         ring, the docking ring under the first shot, a
//                                         nose probe
//   material 4 (slot 63)                  girders: the spine, spokes and ring supports
//   material 5 (slot 64)                  lights along both rings
// The spine, the nose probe and the vertical ring set the bounds: x +/-50, y +/-23.911,
// z +/-45.765.

#include "SpaceMesh.h"

#include <cmath>
#include <stdexcept>

#include "MeshParts.h"
#include "resources/TextureSlots.h"

namespace {

constexpr double kXBound = 50.0, kYBound = 23.911, kZBound = 45.765;
constexpr double kSMax = 72.546, kTMax = 72.52;
constexpr double ringARadius = 30.0, ringAW = 2.8, ringAH = 1.4; // the horizontal ring

// The docking ring, a wheel with a hub: level with the horizontal ring but at the bottom of the structure,
// below the first shot's start. Turning back at the end of that shot, the camera looks
// down across it into the nebula.
const Vec3 kDockCentre{-36.0, -21.3, 36.0};
const Vec3 kDockAxis1{1, 0, 0};
const Vec3 kDockAxis2{0, 0, 1};
constexpr double kDockRadius = 8.0;

Vec3 Axis(int i) {
    return i == 0 ? Vec3{1, 0, 0} : i == 1 ? Vec3{0, 1, 0} : Vec3{0, 0, 1};
}

// Turns every triangle so its front agrees with its corner normals.
void Orient(Part& part) {
    for (Triangle& t : part) {
        Vec3 n = Cross(t[1].position - t[0].position, t[2].position - t[0].position);
        if (Dot(n, t[0].normal + t[1].normal + t[2].normal) < 0)
            std::swap(t[1], t[2]);
    }
}

// The mirror ball: flat facets, so each one reflects one patch of the environment.
Part MirrorBall(Vec3 centre, double radius, int slices, int stacks) {
    Part part;
    auto at = [&](int i, int j) {
        double lon = -2 * kPi * (i % slices) / slices, lat = kPi * 0.5 - kPi * j / stacks;
        return centre +
               Vec3{std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)} * radius;
    };
    auto corner = [&](Vec3 p, Vec3 n, double s, double t) {
        Corner c;
        c.position = p;
        c.normal = n;
        c.s = s;
        c.t = t;
        return c;
    };
    for (int j = 0; j < stacks; ++j)
        for (int i = 0; i < slices; ++i) {
            Vec3 a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
            double s0 = double(i) / slices, s1 = double(i + 1) / slices;
            double t0 = 1 - double(j) / stacks, t1 = 1 - double(j + 1) / stacks;
            if (j == 0) { // top cap: pole a == b
                Vec3 n = Normalize(Cross(c - d, a - d));
                part.push_back(
                    {corner(d, n, s0, t1), corner(c, n, s1, t1), corner(a, n, 0.5 * (s0 + s1), t0)});
            } else if (j == stacks - 1) { // bottom cap: pole c == d
                Vec3 n = Normalize(Cross(b - a, d - a));
                part.push_back(
                    {corner(a, n, s0, t0), corner(d, n, 0.5 * (s0 + s1), t1), corner(b, n, s1, t0)});
            } else {
                Vec3 n = Normalize(Cross(c - a, d - b) * -1.0);
                part.push_back({corner(d, n, s0, t1), corner(c, n, s1, t1), corner(b, n, s1, t0)});
                part.push_back({corner(b, n, s1, t0), corner(a, n, s0, t0), corner(d, n, s0, t1)});
            }
        }
    Orient(part);
    return part;
}

// A ring around `centre` in the plane of e1, e2: an elliptic centre line (semi-axes a, b)
// and a rounded-rectangle cross-section (half width w in the plane, half height h).
Part Ring(Vec3 centre, Vec3 e1, Vec3 e2, double a, double b, double w, double h, int around, int section,
          double sLength, double tLength, bool alongIsS) {
    Vec3 e3 = Cross(e1, e2);
    const double p = 0.35; // squareness of the section
    auto sgnpow = [](double v, double e) { return (v < 0 ? -1.0 : 1.0) * std::pow(std::fabs(v), e); };
    auto frame = [&](double u, Vec3& c, Vec3& radial) {
        double ang = 2 * kPi * u;
        c = centre + e1 * (a * std::cos(ang)) + e2 * (b * std::sin(ang));
        radial = Normalize(e1 * (std::cos(ang) / a) + e2 * (std::sin(ang) / b));
    };
    auto point = [&](double u, double v) {
        Vec3 c, r;
        frame(u, c, r);
        double phi = 2 * kPi * v;
        return c + r * (w * sgnpow(std::cos(phi), p)) + e3 * (h * sgnpow(std::sin(phi), p));
    };
    auto normal = [&](double u, double v) {
        Vec3 c, r;
        frame(u, c, r);
        double phi = 2 * kPi * v;
        return Normalize(r * (sgnpow(std::cos(phi), 2 - p) / w) + e3 * (sgnpow(std::sin(phi), 2 - p) / h));
    };
    double sScale = alongIsS ? sLength / around : sLength / section;
    double tScale = alongIsS ? tLength / section : tLength / around;
    Part part;
    if (alongIsS) {
        part = SweepGrid(around, section, true, true, point, normal, sScale, tScale);
    } else {
        auto swapped = [&](double v, double u) { return point(u, v); };
        auto swappedN = [&](double v, double u) { return normal(u, v); };
        part = SweepGrid(section, around, true, true, swapped, swappedN, sScale, tScale);
    }
    Orient(part);
    return part;
}

// A capsule-shaped hull along `axis`: `sides` around, `body` segments along the cylinder
// and `capRings` rings in each rounded end.
Part Capsule(Vec3 from, Vec3 to, double radius, int sides, int body, int capRings, double tile) {
    Vec3 axis = Normalize(to - from);
    Vec3 side = Normalize(Cross(axis, std::fabs(axis.y) < 0.9 ? Vec3{0, 1, 0} : Vec3{1, 0, 0}));
    Vec3 other = Cross(axis, side);
    double length = Length(to - from);
    // Profile rows from the back pole to the front pole: (distance along axis, radius).
    std::vector<std::pair<double, double>> rows;
    for (int k = 0; k <= capRings; ++k) {
        double a = kPi * 0.5 * (1 - double(k) / capRings);
        rows.push_back({-radius * std::sin(a), radius * std::cos(a)});
    }
    for (int k = 1; k <= body; ++k)
        rows.push_back({length * k / body, radius});
    for (int k = 1; k <= capRings; ++k) {
        double a = kPi * 0.5 * double(k) / capRings;
        rows.push_back({length + radius * std::sin(a), radius * std::cos(a)});
    }
    auto pos = [&](int row, int i) {
        double ang = 2 * kPi * (i % sides) / sides;
        Vec3 radial = side * std::cos(ang) + other * std::sin(ang);
        return from + axis * rows[row].first + radial * rows[row].second;
    };
    auto nrm = [&](int row, int i) {
        double ang = 2 * kPi * (i % sides) / sides;
        Vec3 radial = side * std::cos(ang) + other * std::sin(ang);
        double d = rows[row].first;
        if (d < 0)
            return Normalize(radial * rows[row].second + axis * d);
        if (d > length)
            return Normalize(radial * rows[row].second + axis * (d - length));
        return radial;
    };
    Part part;
    int last = static_cast<int>(rows.size()) - 1;
    for (int r = 0; r < last; ++r)
        for (int i = 0; i < sides; ++i) {
            auto c = [&](int row, int k) {
                Corner x;
                x.position = pos(row, k);
                x.normal = nrm(row, k);
                x.s = double(k) * 2 * kPi * radius / sides / tile;
                x.t = (rows[row].first + radius) / tile;
                return x;
            };
            Corner a = c(r, i), b = c(r, i + 1), cc = c(r + 1, i + 1), d = c(r + 1, i);
            if (r == 0)
                part.push_back({a, cc, d});
            else if (r == last - 1)
                part.push_back({a, b, d});
            else
                AddQuad(part, a, b, cc, d);
        }
    Orient(part);
    return part;
}

// A dish: a shallow cone of `segments` triangles, drawn on both sides.
Part Dish(Vec3 centre, Vec3 facing, double radius, double depth, int segments) {
    Vec3 side = Normalize(Cross(facing, std::fabs(facing.y) < 0.9 ? Vec3{0, 1, 0} : Vec3{1, 0, 0}));
    Vec3 other = Cross(facing, side);
    Vec3 apex = centre - facing * depth;
    Part part;
    for (int i = 0; i < segments; ++i) {
        double a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
        Vec3 p0 = centre + (side * std::cos(a0) + other * std::sin(a0)) * radius;
        Vec3 p1 = centre + (side * std::cos(a1) + other * std::sin(a1)) * radius;
        Vec3 n = Normalize(Cross(p0 - apex, p1 - apex));
        if (Dot(n, facing) < 0)
            n = -n;
        Corner ca{apex, n, 0.5, 0.5}, c0{p0, n, 0.5 + 0.5 * std::cos(a0), 0.5 + 0.5 * std::sin(a0)},
            c1{p1, n, 0.5 + 0.5 * std::cos(a1), 0.5 + 0.5 * std::sin(a1)};
        part.push_back({ca, c0, c1});
        // The back is a second shell a little behind the front, so the dish has thickness.
        Vec3 back = facing * -0.08;
        Corner ba{apex + back, -n, 0.5, 0.5}, b0{p0 + back, -n, c0.s, c0.t}, b1{p1 + back, -n, c1.s, c1.t};
        part.push_back({ba, b1, b0});
    }
    Orient(part);
    return part;
}

// A tube (mast) of `sides` flat-ish sides and `segments` lengths, open at the ends.
Part Tube(Vec3 from, Vec3 to, double radius, int sides, int segments, double tile) {
    Vec3 axis = Normalize(to - from);
    Vec3 side = Normalize(Cross(axis, std::fabs(axis.y) < 0.9 ? Vec3{0, 1, 0} : Vec3{1, 0, 0}));
    Vec3 other = Cross(axis, side);
    double length = Length(to - from);
    auto point = [&](double u, double v) {
        double ang = 2 * kPi * u;
        return from + axis * (v * length) + (side * std::cos(ang) + other * std::sin(ang)) * radius;
    };
    auto normal = [&](double u, double) {
        double ang = 2 * kPi * u;
        return side * std::cos(ang) + other * std::sin(ang);
    };
    Part part = SweepGrid(sides, segments, true, false, point, normal, 2 * kPi * radius / sides / tile,
                          length / segments / tile);
    Orient(part);
    return part;
}

// A square girder from `from` to `to`, `segments` lengths, flat sides.
Part Girder(Vec3 from, Vec3 to, double half, int segments, double tile) {
    Vec3 axis = to - from;
    double length = Length(axis);
    axis = axis * (1.0 / length);
    Vec3 side = Normalize(Cross(axis, std::fabs(axis.y) < 0.9 ? Vec3{0, 1, 0} : Vec3{1, 0, 0}));
    Vec3 other = Cross(axis, side);
    Part part = Slab((from + to) * 0.5, side, other, axis, {half, half, length * 0.5}, 1, 1, segments, tile);
    // Drop the end caps: girders end inside other parts.
    Part open;
    for (const Triangle& t : part)
        if (std::fabs(Dot(t[0].normal, axis)) < 0.5)
            open.push_back(t);
    return open;
}

void Append(Part& to, const Part& from) {
    to.insert(to.end(), from.begin(), from.end());
}

using VertexIndex = std::map<std::array<uint32_t, 3>, int>;

const Vec3 kHub{0, 0, 0};
constexpr double kBallRadius = 11.0;

// Material 0: the mirror ball. Its first facet is a cap triangle whose corners are
// registered first, so the table opens with the face (2, 3, 1).
void AddMirrorBall(GeneratedMesh& mesh, VertexIndex& vertexIndex) {
    Part ball = MirrorBall(kHub, kBallRadius, 84, 43);
    const Triangle& first = ball[0];
    Vec3 order[4] = {ball[84][0].position, first[2].position, first[0].position, first[1].position};
    for (Vec3 p : order) {
        std::array<uint32_t, 3> key = {FloatBits(ToFloat(p.x)), FloatBits(ToFloat(p.y)),
                                       FloatBits(ToFloat(p.z))};
        if (!vertexIndex.count(key))
            vertexIndex.emplace(key, mesh.AddVertex(p));
    }
    AddPart(mesh, ball, 0, vertexIndex);
}

// Module one: above the first shot's gallery, along x, its dish facing the hub.
void AddModuleOne(GeneratedMesh& mesh, VertexIndex& vertexIndex) {
    const Vec3 from{-44, 9, 29}, to{-21, 9, 29};
    AddPart(mesh, Capsule(from, to, 4.0, 38, 7, 3, 3.0), 1, vertexIndex);
    Part wings;
    for (double side : {-1.0, 1.0})
        Append(wings, Slab(Vec3{-33, 9, 29 + side * 10.5}, Axis(0), Axis(1), Axis(2), {8.0, 0.25, 6.0}, 7, 1,
                           8, 3.0));
    PadToFaceCount(wings, 614);
    AddPart(mesh, wings, 2, vertexIndex);
    AddPart(mesh, Ring(Vec3{-27, 9, 29}, Axis(1), Axis(2), 5.0, 5.0, 0.8, 1.2, 28, 3, 6.0, 1.0, true), 1,
            vertexIndex);
    AddPart(mesh, Dish(Vec3{-14.5, 9, 29}, Vec3{1, 0, 0}, 3.2, 0.9, 100), 2, vertexIndex);
    AddPart(mesh, Tube(Vec3{-17.5, 9, 29}, Vec3{-15.35, 9, 29}, 0.35, 10, 1, 2.0), 1, vertexIndex);
}

// Module two: beside the fourth shot's start, along x, its dish facing that camera.
void AddModuleTwo(GeneratedMesh& mesh, VertexIndex& vertexIndex) {
    const Vec3 from{31, -4, -37}, to{45, -4, -37};
    AddPart(mesh, Dish(Vec3{24.5, -4, -37}, Vec3{-1, 0, 0}, 2.4, 0.7, 100), 2, vertexIndex);
    AddPart(mesh, Tube(Vec3{27.0, -4, -37}, Vec3{25.15, -4, -37}, 0.3, 10, 2, 2.0), 1, vertexIndex);
    Part wings;
    for (double side : {-1.0, 1.0})
        Append(wings, Slab(Vec3{38, -4 + side * 11.0, -37}, Axis(0), Axis(1), Axis(2), {6.0, 6.5, 0.25}, 6, 6,
                           1, 3.0));
    Part kept = wings;
    Orient(kept);
    PadToFaceCount(kept, 408);
    AddPart(mesh, kept, 2, vertexIndex);
    AddPart(mesh, Capsule(from, to, 4.5, 47, 9, 4, 3.0), 1, vertexIndex);
}

// Nose probe of module two: a cone of 45 triangles whose point is the x bound.
Part NoseProbe() {
    Part probe;
    const Vec3 apex{kXBound, -4, -37};
    const double baseRadius = 2.5, baseX = 45.0 + std::sqrt(4.5 * 4.5 - baseRadius * baseRadius) - 0.2;
    for (int i = 0; i < 45; ++i) {
        double a0 = 2 * kPi * i / 45, a1 = 2 * kPi * (i + 1) / 45;
        Vec3 p0 = Vec3{baseX, -4 + std::cos(a0) * baseRadius, -37 + std::sin(a0) * baseRadius};
        Vec3 p1 = Vec3{baseX, -4 + std::cos(a1) * baseRadius, -37 + std::sin(a1) * baseRadius};
        Vec3 n = Normalize(Cross(p1 - apex, p0 - apex));
        if (Dot(n, Vec3{0, std::cos(a0), std::sin(a0)}) < 0)
            n = -n;
        probe.push_back({Corner{apex, n, 0.5 * (i + 0.5) / 45 * 8, 1.0}, Corner{p0, n, double(i) / 45 * 8, 0},
                         Corner{p1, n, double(i + 1) / 45 * 8, 0}});
    }
    return probe;
}

// Material 3: hull plating. The horizontal ring carries the full s range, the vertical
// ring the full t range.
void AddHullPlating(GeneratedMesh& mesh, VertexIndex& vertexIndex) {
    Part plating;
    Append(plating,
           Ring(kHub, Axis(0), Axis(2), ringARadius, ringARadius, ringAW, ringAH, 200, 24, kSMax, 3.0, true));
    const double ringBW = 2.0, ringBH = 1.6;
    // Vertical ring in the y-z plane; its outer edge reaches the y and z bounds.
    Append(plating, Ring(kHub, Axis(2), Axis(1), kZBound - ringBW, kYBound - ringBW, ringBW, ringBH, 180, 20,
                         3.0, kTMax, false));
    // The docking ring below the first shot: the camera rises out of it and, turning
    // back at the end of the shot, looks down through it at the nebula.
    Append(plating, Ring(kDockCentre, kDockAxis1, kDockAxis2, kDockRadius, kDockRadius, 0.8, 0.7, 120, 16,
                         18.0, 1.0, true));
    Append(plating, Ring(kDockCentre, kDockAxis1, kDockAxis2, 1.6, 1.6, 1.0, 1.1, 24, 12, 2.0, 1.0, true));
    Append(plating, NoseProbe());
    Orient(plating);
    PadToFaceCount(plating, 21645);
    AddPart(mesh, plating, 3, vertexIndex);
}

// Material 4: girders. The spine along x, four spokes from the ball to the horizontal
// ring, supports from that ring to the vertical ring, the docking ring's spokes and struts.
void AddGirders(GeneratedMesh& mesh, VertexIndex& vertexIndex) {
    Part girders;
    Append(girders, Girder(Vec3{-kXBound, 0, 0}, Vec3{ringARadius + 1.0, 0, 0}, 1.1, 46, 3.0));
    // Four diagonal spokes, leaving the x axis to the spine and the z axis free for the
    // third shot, which crosses it inside the horizontal ring.
    for (int k = 1; k < 8; k += 2) {
        double a = 2 * kPi * k / 8;
        Vec3 dir{std::cos(a), 0, std::sin(a)};
        Append(girders, Girder(dir * (kBallRadius - 1), dir * (ringARadius - 2.0), 0.8, 28, 3.0));
    }
    for (double z : {-1.0, 1.0}) {
        Append(girders,
               Girder(Vec3{0, 0, z * (ringARadius + 2.0)}, Vec3{0, 0, z * (kZBound - 3.8)}, 0.9, 12, 3.0));
        Append(girders,
               Girder(Vec3{0, z * (kBallRadius - 1), 0}, Vec3{0, z * (kYBound - 3.8), 0}, 0.9, 12, 3.0));
    }
    // The docking ring: six spokes from its hub and two struts up to module one.
    for (int k = 0; k < 6; ++k) {
        double a = 2 * kPi * (k + 0.5) / 6;
        Vec3 spoke = kDockAxis1 * std::cos(a) + kDockAxis2 * std::sin(a);
        Append(girders,
               Girder(kDockCentre + spoke * 2.2, kDockCentre + spoke * (kDockRadius - 0.5), 0.3, 6, 3.0));
    }
    for (double side : {1.0, -1.0}) {
        Vec3 foot = kDockCentre + kDockAxis1 * (side * (kDockRadius + 0.6));
        Append(girders, Girder(foot, Vec3{foot.x, 9.0 - 3.6, 29}, 0.6, 8, 3.0));
    }
    // The antenna mast hanging below the docking ring: halfway through the first shot the
    // view swings away from the structure, down and out to the west, and finds the mast
    // there against the nebula rather than empty sky.
    const Vec3 mast[] = {{-29.8, -1.0, 2.0}, {-37.0, -15.0, 6.0}, {-41.0, -20.5, 16.0}, {-38.5, -21.0, 27.0}};
    for (int k = 0; k + 1 < 4; ++k)
        Append(girders, Girder(mast[k], mast[k + 1], 0.9, 4, 3.0));
    if (girders.size() > 2208)
        throw std::runtime_error("girders over budget");
    Orient(girders);
    PadToFaceCount(girders, 2208);
    AddPart(mesh, girders, 4, vertexIndex);
}

// Material 5: lights, small blocks along the rings' outer faces.
void AddRingLights(GeneratedMesh& mesh, VertexIndex& vertexIndex) {
    Part lights;
    for (int i = 0; i < 60; ++i) {
        double a = 2 * kPi * (i + 0.5) / 60;
        Vec3 radial{std::cos(a), 0, std::sin(a)};
        Vec3 tangent{-std::sin(a), 0, std::cos(a)};
        Vec3 c = radial * ringARadius + Vec3{0, ringAH + 0.25, 0};
        Append(lights, Slab(c, tangent, Axis(1), radial, {0.6, 0.3, 0.6}, 1, 1, 1, 1.0));
        Orient(lights);
    }
    for (int i = 0; i < 42; ++i) {
        double a = 2 * kPi * (i + 0.5) / 42;
        Vec3 radial = Normalize(Vec3{0, std::sin(a) / (kYBound - 2.0), std::cos(a) / (kZBound - 2.0)});
        Vec3 on{0, (kYBound - 2.0) * std::sin(a), (kZBound - 2.0) * std::cos(a)};
        Vec3 tangent = Cross(Axis(0), radial);
        Vec3 c = on + Vec3{1.6 + 0.3, 0, 0};
        Append(lights, Slab(c, radial, tangent, Axis(0), {0.5, 0.5, 0.3}, 1, 1, 1, 1.0));
        Orient(lights);
    }
    if (lights.size() != 1224)
        throw std::runtime_error("lights face count");
    AddPart(mesh, lights, 5, vertexIndex);
}

} // namespace

GeneratedMesh BuildSpaceMesh() {
    GeneratedMesh mesh;
    for (int slot : kSpaceMaterialSlots)
        mesh.AddMaterial(static_cast<uint32_t>(slot));
    VertexIndex vertexIndex;
    AddMirrorBall(mesh, vertexIndex);
    AddModuleOne(mesh, vertexIndex);
    AddModuleTwo(mesh, vertexIndex);
    AddHullPlating(mesh, vertexIndex);
    AddGirders(mesh, vertexIndex);
    AddRingLights(mesh, vertexIndex);
    return mesh;
}
