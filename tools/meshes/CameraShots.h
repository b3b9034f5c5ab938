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

// The cave's jolt: the view thrown up in eye space, 60 units in a first hump over 256 ms
// and 20 in a second, starting at the scene's jolt cue. Where along the second shot it
// happens depends on the display: the shot clock adds up whole milliseconds per frame, so
// on a display whose frames last a fraction of a millisecond more it runs slower than
// demo time. kExactShotClock is a clock that keeps demo time (frames of whole
// milliseconds), kSixtyHertzShotClock a 60 Hz display's (16 ms of every 16.67).
constexpr double kExactShotClock = 1.0;
constexpr double kSixtyHertzShotClock = 16.0 / (1000.0 / 60.0);
constexpr double kJoltMs = 512.0;
struct JoltedView {
    Vec3 eye, direction;
    double lift; // how far the view is thrown up
};
JoltedView CaveJoltView(double shotClockRate, double msAfterJolt);

// The window's projection: 45 degrees vertical field of view, near 0.1, far 500.
constexpr double kFieldOfViewDegrees = 45.0;
constexpr double kNearPlane = 0.1;
constexpr double kFarPlane = 500.0;
