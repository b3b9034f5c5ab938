// The six faces of the demo's sky box and the texture coordinates the box gives each of
// them, in the order of SkyFace (face k of a set is texture slot B + k). The box spans
// -1..1 on every axis, the viewer looks along -z with +y up. For each face, (s, t) =
// (0, 0) is the texture's bottom-left (the picture's bottom row is t = 0, its top row t = 1):
//   behind (z = +1): x = 1 - 2s, y = 2t - 1      left  (x = -1): z = 1 - 2s, y = 2t - 1
//   ahead  (z = -1): x = 2s - 1, y = 2t - 1      right (x = +1): z = 2s - 1, y = 2t - 1
//   above  (y = +1): x = 1 - 2s, z = 1 - 2t      below (y = -1): x = 1 - 2s, z = 2t - 1
// Pictures that are functions of the view direction are sampled through this mapping,
// so neighbouring faces meet without a seam.
#pragma once

#include "Image.h"
#include "resources/TextureSlots.h" // SkyFace: the faces in the order of their slots
#include "tools/common/Vector3.h"

#include <functional>

// Point on the cube surface for texture coordinates (s, t) of a face.
Vec3f CubeFacePoint(int face, float s, float t);
// Face and texture coordinates seen in direction d (any length, not zero).
void CubeFaceLookup(Vec3f d, int& face, float& s, float& t);
// A face picture whose texels are shade(point on the cube) at the texel centres.
Image RenderCubeFace(int face, int size, const std::function<Rgb(Vec3f point)>& shade);
// Panorama (longitude across, latitude down) of six face pictures, for review. Faces
// given as null are shown in `empty`.
Image RenderPanorama(const Image* faces[6], int width, int height, Rgb empty);
