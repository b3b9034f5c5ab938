// Sky box face mapping (see CubeFaces.h). Used by the sky and nebula families and by the
// review panoramas.
#include "CubeFaces.h"

#include <cmath>

// Converts between a face's texture coordinates and points on the cube, and renders pictures
// through that mapping. RenderCubeFace goes from texel to cube point, while RenderPanorama goes
// from view direction to face and texel. The two conversion functions are exact inverses, so a
// sign changed in one must be changed in the other.
Vec3f CubeFacePoint(int face, float s, float t) {
    float a = 2 * s - 1, b = 2 * t - 1;
    switch (face) {
    case kSkyBehind:
        return {-a, b, 1};
    case kSkyAhead:
        return {a, b, -1};
    case kSkyLeft:
        return {-1, b, -a};
    case kSkyRight:
        return {1, b, a};
    case kSkyAbove:
        return {-a, 1, -b};
    default:
        return {-a, -1, b};
    }
}

void CubeFaceLookup(Vec3f d, int& face, float& s, float& t) {
    float ax = std::fabs(d.x), ay = std::fabs(d.y), az = std::fabs(d.z);
    // The largest component picks the face, and dividing by it puts d on the cube; ties go to z,
    // then x. For d = (1, 0, -2), p is (0.5, 0, -1): ahead, s = 0.75, t = 0.5.
    if (az >= ax && az >= ay) {
        Vec3f p = d * (1.0f / az);
        face = d.z > 0 ? kSkyBehind : kSkyAhead;
        s = d.z > 0 ? (1 - p.x) * 0.5f : (p.x + 1) * 0.5f;
        t = (p.y + 1) * 0.5f;
    } else if (ax >= ay) {
        Vec3f p = d * (1.0f / ax);
        face = d.x > 0 ? kSkyRight : kSkyLeft;
        s = d.x > 0 ? (p.z + 1) * 0.5f : (1 - p.z) * 0.5f;
        t = (p.y + 1) * 0.5f;
    } else {
        Vec3f p = d * (1.0f / ay);
        face = d.y > 0 ? kSkyAbove : kSkyBelow;
        s = (1 - p.x) * 0.5f;
        t = d.y > 0 ? (1 - p.z) * 0.5f : (p.z + 1) * 0.5f;
    }
}

Image RenderCubeFace(int face, int size, const std::function<Rgb(Vec3f point)>& shade) {
    Image image(size, size);
    image.Fill([&](int x, int y) {
        float s = (float(x) + 0.5f) / float(size);
        // Rows count downward while t rises, hence the flip.
        float t = 1.0f - (float(y) + 0.5f) / float(size);
        return shade(CubeFacePoint(face, s, t));
    });
    return image;
}

Image RenderPanorama(const Image* faces[6], int width, int height, Rgb empty) {
    Image out(width, height);
    out.Fill([&](int x, int y) {
        float lon = (float(x) + 0.5f) / float(width) * 6.2831853f; // 0 = ahead, rising to the right
        float lat = 1.5707963f - (float(y) + 0.5f) / float(height) * 3.1415927f;
        Vec3f d{std::cos(lat) * std::sin(lon), std::sin(lat), -std::cos(lat) * std::cos(lon)};
        int face;
        float s, t;
        CubeFaceLookup(d, face, s, t);
        const Image* picture = faces[face];
        if (!picture)
            return empty;
        // Undoes the flip of t; clamping keeps a face's opposite edge from bleeding in.
        return picture->SampleClamped(s * float(picture->Width()), (1 - t) * float(picture->Height()));
    });
    return out;
}
