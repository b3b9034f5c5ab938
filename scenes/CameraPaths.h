// The camera paths of the three scenes with a moving view: scene 1 over the mountains,
// scene 4 through the cave, scene 5 around the space structure. Keys come in pairs: a
// shot moves the view in a straight line from key 2j (which holds the shot's length)
// to key 2j+1 (length 0), then a cut jumps to the next pair. The scenes load these keys
// into the camera; the mesh generator shapes the meshes around the same shots and its
// tests measure the clearance along them. Constants only: the build-time tools include
// this header without linking the demo.
#pragma once

// One camera key: eye, look-at point, shot length in ms (up is always (0, 1, 0)).
// The coordinates are kept as the doubles of their decimals, the numbers the generator
// shapes the meshes around; the camera takes each as the float nearest to its decimal.
struct CameraKey {
    double eye[3];
    double center[3];
    int shotLength;
};

// Scene 1: five shots over the mountains and the water.
inline constexpr CameraKey kScene1Path[] = {
    {{-85.18, 0.01, -0.65}, {-84.18, 0.03, -0.55}, 4200}, {{12.19, 7.97, 10.20}, {13.18, 7.67, 10.36}, 0},
    {{-39.81, 0.83, 48.91}, {-39.38, 0.69, 48.00}, 2000}, {{-53.43, 2.68, 36.65}, {-52.54, 2.41, 36.17}, 0},
    {{9.52, 0.69, -3.30}, {8.56, 0.43, -2.98}, 2030},     {{-7.85, 1.75, -3.16}, {-7.93, 1.40, -2.16}, 0},
    {{39.60, 0.85, 44.85}, {38.67, 0.83, 44.47}, 4100},   {{-10.13, 0.69, -5.32}, {-10.07, 0.66, -6.33}, 0},
    {{-18.98, 0.11, 42.78}, {-18.25, 0.11, 42.08}, 4250}, {{17.60, 0.57, 10.95}, {16.59, 0.42, 10.94}, 0},
};

// Scene 4: four shots through the cave (loaded by scene 3's preparation).
inline constexpr CameraKey kScene4Path[] = {
    {{-107.66, 30.63, 34.69}, {-106.97, 29.35, 33.96}, 4200},
    {{34.72, 21.55, 13.92}, {34.57, 20.45, 12.93}, 0},
    {{-61.82, -44.73, -61.22}, {-61.91, -44.78, -60.22}, 3850},
    {{41.66, -57.11, -78.80}, {41.51, -56.68, -77.81}, 0},
    {{50.57, -59.79, -97.11}, {50.36, -59.87, -96.13}, 4250},
    {{39.58, -64.07, -35.27}, {39.97, -63.93, -36.19}, 0},
    {{-56.30, -10.59, -135.40}, {-55.94, -11.27, -134.46}, 4000},
    {{-1.83, 0.39, 5.41}, {-1.49, 0.64, 6.35}, 0},
};

// Scene 5: four slow shots around the space structure; the credits come with the fourth.
inline constexpr CameraKey kScene5Path[] = {
    {{-30.99, -15.11, 33.71}, {-30.74, -14.61, 32.73}, 11600},
    {{-28.91, -10.90, 25.57}, {-29.35, -11.56, 26.48}, 0},
    {{42.75, 4.29, 21.59}, {42.07, 4.09, 20.85}, 4150},
    {{33.68, -1.22, -10.93}, {33.76, -1.35, -11.93}, 0},
    {{8.02, -1.04, 19.56}, {7.04, -0.88, 19.81}, 7850},
    {{-3.04, 1.34, 24.51}, {-2.26, 1.06, 23.88}, 0},
    {{14.97, -8.90, -35.14}, {15.95, -8.69, -35.34}, 13200},
    {{67.00, 7.30, 9.43}, {66.05, 7.18, 9.13}, 0},
};

// Number of keys in each path (twice its number of shots).
constexpr int kScene1KeyCount = static_cast<int>(sizeof(kScene1Path) / sizeof(CameraKey));
constexpr int kScene4KeyCount = static_cast<int>(sizeof(kScene4Path) / sizeof(CameraKey));
constexpr int kScene5KeyCount = static_cast<int>(sizeof(kScene5Path) / sizeof(CameraKey));

static_assert(kScene1KeyCount % 2 == 0 && kScene4KeyCount % 2 == 0 && kScene5KeyCount % 2 == 0,
              "keys come in pairs, one pair per shot");
