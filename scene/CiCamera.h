// CiCamera: the one camera of the demo, a look-at view driven along a path of keys.
// Keys are used in pairs: a shot moves the view in a straight line from key 2j to key
// 2j+1 in shotLength[2j] milliseconds, then a cut jumps to the next pair. Start-up
// creates it, the frame update writes frameDelta every frame, and scenes 1, 4 and 5
// load their paths, Advance the shot and Apply the view. Main thread only.
#pragma once

#include <cstdint>

class Log;

class CiCamera {
  public:
    static constexpr int kMaxKeys = 1000;

    CiCamera() = default;
    // The runtime deletes the camera through its Delete.
    ~CiCamera() { Delete(); }
    CiCamera(const CiCamera&) = delete;
    CiCamera& operator=(const CiCamera&) = delete;

    // Logs the creation and applies the default view.
    void Create();
    // Logs the deletion (once).
    void Delete();
    // The identity view: eye at the origin looking along -z, +y up; then Apply.
    void Reset();
    // Multiplies the modelview matrix by the look-at view (no identity first).
    void Apply();
    // Begins the shot from key k to key k+1 at its first key.
    void StartShot(int k);
    // One frame along the path of `pathLength` keys; `shotIndex` is the scene's running
    // shot. Answers whether a cut happened (the scene then triggers its fader).
    bool Advance(int pathLength, int& shotIndex);

    float eye[3] = {};
    float center[3] = {};
    float up[3] = {};
    float eyeKey[kMaxKeys][3] = {};
    float centerKey[kMaxKeys][3] = {};
    float upKey[kMaxKeys][3] = {};
    int32_t shotLength[kMaxKeys] = {};
    float eyeStep[3] = {};
    float centerStep[3] = {};
    float upStep[3] = {};
    float frameDelta = 0.0f; // ms of the frame, written by the frame update
    int32_t shotElapsed = 0; // whole ms spent in the running shot
    Log* log = nullptr;

  private:
    bool deleted_ = false;
};
