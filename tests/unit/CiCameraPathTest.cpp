// The camera's path: linear motion within a shot, the cut with its signal, at most
// one cut per frame, the wrap of 10- and 8-key paths, and a delta of 0.
#include <gtest/gtest.h>

#include <vector>

#include "scene/CiCamera.h"

namespace {

// A path of `keys` keys: key k has eye (k * 10, 0, 0), look-at eye + (0, 0, -1), and
// every even key's shot lasts 100 ms.
void LoadPath(CiCamera& camera, int keys) {
    for (int k = 0; k < keys; ++k) {
        camera.eyeKey[k][0] = k * 10.0f;
        camera.eyeKey[k][1] = camera.eyeKey[k][2] = 0.0f;
        camera.centerKey[k][0] = k * 10.0f;
        camera.centerKey[k][1] = 0.0f;
        camera.centerKey[k][2] = -1.0f;
        camera.upKey[k][0] = camera.upKey[k][2] = 0.0f;
        camera.upKey[k][1] = 1.0f;
        camera.shotLength[k] = k % 2 == 0 ? 100 : 0;
    }
}

TEST(CiCamera, MovesLinearlyAlongAShot) {
    CiCamera camera;
    LoadPath(camera, 10);
    camera.StartShot(0);
    EXPECT_EQ(camera.eye[0], 0.0f);
    EXPECT_EQ(camera.eyeStep[0], 0.1f); // 10 units in 100 ms
    int shot = 0;
    camera.frameDelta = 25.0f;
    EXPECT_FALSE(camera.Advance(10, shot));
    EXPECT_FLOAT_EQ(camera.eye[0], 2.5f);
    EXPECT_FLOAT_EQ(camera.center[0], 2.5f);
    EXPECT_EQ(camera.up[1], 1.0f);
    EXPECT_EQ(camera.shotElapsed, 25);
    camera.frameDelta = 74.0f;
    EXPECT_FALSE(camera.Advance(10, shot));
    EXPECT_FLOAT_EQ(camera.eye[0], 9.9f);
    EXPECT_EQ(shot, 0);
}

TEST(CiCamera, CutsToTheNextShotAtItsEnd) {
    CiCamera camera;
    LoadPath(camera, 10);
    camera.StartShot(0);
    int shot = 0;
    camera.frameDelta = 60.0f;
    EXPECT_FALSE(camera.Advance(10, shot));
    EXPECT_TRUE(camera.Advance(10, shot)); // 120 >= 100: the rest of the delta is dropped
    EXPECT_EQ(shot, 2);
    EXPECT_EQ(camera.eye[0], 20.0f);
    EXPECT_EQ(camera.shotElapsed, 0);
}

TEST(CiCamera, AtMostOneCutPerFrameHoweverLargeTheDelta) {
    CiCamera camera;
    LoadPath(camera, 10);
    camera.StartShot(0);
    int shot = 0;
    camera.frameDelta = 100000.0f;
    EXPECT_TRUE(camera.Advance(10, shot));
    EXPECT_EQ(shot, 2);
    EXPECT_EQ(camera.eye[0], 20.0f);
}

TEST(CiCamera, PathsWrapAfterTheirLastShot) {
    struct Case {
        int keys;
        std::vector<int> shots;
    };
    for (const Case& c : {Case{10, {2, 4, 6, 8, 0, 2}}, Case{8, {2, 4, 6, 0, 2}}}) {
        CiCamera camera;
        LoadPath(camera, c.keys);
        camera.StartShot(0);
        int shot = 0;
        camera.frameDelta = 100.0f;
        for (int expected : c.shots) {
            EXPECT_TRUE(camera.Advance(c.keys, shot));
            EXPECT_EQ(shot, expected) << c.keys << " keys";
            EXPECT_EQ(camera.eye[0], expected * 10.0f);
        }
    }
}

TEST(CiCamera, ADeltaOfZeroStandsStill) {
    CiCamera camera;
    LoadPath(camera, 8);
    camera.StartShot(2);
    int shot = 2;
    camera.frameDelta = 0.0f;
    for (int frame = 0; frame < 5; ++frame)
        EXPECT_FALSE(camera.Advance(8, shot));
    EXPECT_EQ(camera.eye[0], 20.0f);
    EXPECT_EQ(camera.shotElapsed, 0);
}

TEST(CiCamera, ShotClockDropsFractionsOfAMillisecond) {
    CiCamera camera;
    LoadPath(camera, 8);
    camera.StartShot(0);
    int shot = 0;
    camera.frameDelta = 0.5f; // never reaches a whole millisecond
    for (int frame = 0; frame < 10; ++frame)
        camera.Advance(8, shot);
    EXPECT_EQ(camera.shotElapsed, 0);
    EXPECT_FLOAT_EQ(camera.eye[0], 0.5f); // the view still moves
}

} // namespace
