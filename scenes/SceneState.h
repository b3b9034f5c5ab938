// The scenes' own globals: the camera path lengths and shot variables of the three
// scenes with a moving view, and the values scenes 3 and 4 carry from frame to frame.
// Written only by the scene routines; set at program start and never reset.
#pragma once

#include "scenes/CameraPaths.h"

struct SceneState {
    // Keys in the camera paths of scene 1, scene 4 and scene 5; never written.
    int cameraPathLength[3] = {kScene1KeyCount, kScene4KeyCount, kScene5KeyCount};
    // The first key of each scene's running shot, a key index advanced by the scene's
    // draw routine (DrawScene1, DrawScene4, DrawScene5) through CiCamera::Advance.
    int scene1Shot = 0;
    int scene4Shot = 0;
    int scene5Shot = 0;
    // DrawScene3: green of the lattice and grey of the scrollers, a colour level from 1,
    // lowered by 1/600 per millisecond near the scene's end.
    float greenLevel = 1.0f;
    // MoveSnowAlpha (scene 3): the TV snow's alpha, 0.002 per millisecond between -100
    // and 1; snowRising is 1 while it climbs, 0 while it falls.
    float snowAlpha = 0.0f;
    int snowRising = 1;
    // Surge (scene 4): entries of the sine table of its two surges, 0 .. 1023, each
    // advancing about 0.91 entries per millisecond.
    int surgeIndex1 = 0;
    int surgeIndex2 = 0;
};

extern SceneState sceneState;

// Closes the 2D levels that the previous frame left open: both matrix stacks go back
// to their base depth, so the 3D part of a frame has the perspective projection.
void CloseOpen2DLevels();

// The common start of a frame of scenes 1, 3 and 4: black clear of colour, depth and
// stencil, the identity view, and no 2D level left open.
void BeginBlackFrame();

// Sets the fader's colour to a grey level (0 black, 1 white); the fade starts when a
// scene sets `active`.
void SetFadeGrey(float grey);

class CiCamera;
// Writes keys 0 to count - 1 of a path into the camera.
void LoadCameraPath(CiCamera* camera, const CameraKey* keys, int count);
