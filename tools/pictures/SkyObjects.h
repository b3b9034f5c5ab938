// Far objects of scene 5's space, drawn into the nebula faces: as functions of the view
// direction a banded giant with a sunlit limb and a thin atmosphere, a moon and a distant
// ring station catching the same sun; and a spiral galaxy on the shared picture. Each gives its colour and
// how much of the sky behind it (gas and stars) it hides.
#pragma once

#include "Colour.h"
#include "tools/common/Vector3.h"

struct SkyObjectShade {
    Rgb colour;         // light the objects send toward the viewer
    float cover = 0.0f; // 0 = open sky, 1 = the sky behind is hidden
};

// The far objects seen in direction d (unit length); texelAngle is the angle one texel
// spans there, for edges that are smooth but no softer than a texel.
SkyObjectShade FarObjects(Vec3f d, float texelAngle);
// A far spiral galaxy on the picture that serves the faces behind, left and below, at
// picture coordinates x, y (0..1, top row first); it stays well inside the picture.
SkyObjectShade FarGalaxy(float x, float y);
