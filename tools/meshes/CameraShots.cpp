// The shots of the three camera paths, paired from the scenes' own key tables.
#include "CameraShots.h"

#include "scenes/CameraPaths.h"
#include "scenes/DemoTimeline.h"

#include <cmath>

namespace {

// Keys 2j and 2j+1 make shot j, as the camera flies them.
std::vector<CameraShot> PairKeys(const CameraKey* keys, int count) {
    auto vec = [](const double(&v)[3]) { return Vec3{v[0], v[1], v[2]}; };
    std::vector<CameraShot> shots;
    // Steps by two so shots share no key: 8 keys make 4 shots, and an odd last key is left out.
    // The length comes from the first key of each pair.
    for (int k = 0; k + 1 < count; k += 2)
        shots.push_back({vec(keys[k].eye), vec(keys[k].center), vec(keys[k + 1].eye), vec(keys[k + 1].center),
                         keys[k].shotLength});
    return shots;
}

} // namespace

const std::vector<CameraShot>& MountainShots() {
    // Built on the first call and kept, so the returned reference stays valid for later callers.
    static const std::vector<CameraShot> shots = PairKeys(kScene1Path, kScene1KeyCount);
    return shots;
}

const std::vector<CameraShot>& CaveShots() {
    static const std::vector<CameraShot> shots = PairKeys(kScene4Path, kScene4KeyCount);
    return shots;
}

const std::vector<CameraShot>& SpaceShots() {
    static const std::vector<CameraShot> shots = PairKeys(kScene5Path, kScene5KeyCount);
    return shots;
}

Vec3 ShotEye(const CameraShot& shot, double t) {
    return Lerp(shot.eye0, shot.eye1, t);
}

Vec3 ShotDirection(const CameraShot& shot, double t) {
    // Eye and look-at point move separately, so the direction must be worked out anew for each t.
    return Normalize(Lerp(shot.center0, shot.center1, t) - ShotEye(shot, t));
}

JoltedView CaveJoltView(double shotClockRate, double msAfterJolt) {
    const CameraShot& second = CaveShots()[1];
    const double shotClock = (kCaveJolt + msAfterJolt - kScene4Start) * shotClockRate;
    // Taking off the first shot's length leaves the time within the second, here as a fraction of
    // it.
    const double t = (shotClock - CaveShots()[0].lengthMs) / second.lengthMs;
    const double hump = msAfterJolt < kJoltMs / 2 ? 60.0 : 20.0;
    // Restarts at each half of the jolt: 128 ms gives u = 0.5 and a lift of 60, 384 ms the same u
    // and a lift of 20.
    const double u = std::fmod(msAfterJolt, kJoltMs / 2) / (kJoltMs / 2);
    const double lift = hump * std::sin(kPi * u);
    const Vec3 dir = ShotDirection(second, t);
    // The view's own up, perpendicular to dir, so the lift follows the camera's tilt and not the
    // world's y axis.
    const Vec3 up = Cross(Normalize(Cross(dir, {0, 1, 0})), dir);
    return {ShotEye(second, t) + up * lift, dir, lift};
}
