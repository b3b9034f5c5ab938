// The shots the three meshes are seen from, made from the camera paths the scenes fly
// (scenes/CameraPaths.h): scene 1 over the mountains, scene 4 through the cave, scene 5
// around the space structure. Each shot moves the eye and the look-at point in a
// straight line from its first key to its second. The generator shapes the meshes
// around these shots, the preview renders from them and the tests measure the
// clearance along them. The up vector is (0, 1, 0) on every key.
#pragma once

#include <vector>

#include "MeshMath.h"

struct CameraShot {
    Vec3 eye0, center0; // first key
    Vec3 eye1, center1; // second key
    int lengthMs;
};

const std::vector<CameraShot>& MountainShots(); // 5 shots
const std::vector<CameraShot>& CaveShots();     // 4 shots
const std::vector<CameraShot>& SpaceShots();    // 4 shots

// Eye and look direction (unit) at fraction t of a shot.
Vec3 ShotEye(const CameraShot& shot, double t);
Vec3 ShotDirection(const CameraShot& shot, double t);

// The window's projection: 45 degrees vertical field of view, near 0.1, far 500.
constexpr double kFieldOfViewDegrees = 45.0;
constexpr double kNearPlane = 0.1;
constexpr double kFarPlane = 500.0;
