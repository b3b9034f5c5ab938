// The helpers the scenes share: closing stale 2D levels, the black start of a frame,
// the fader's grey, loading a camera path and making the lights. Defined in
// SceneCommon.cpp.
#pragma once

#include "scenes/CameraPaths.h"

// Closes the 2D levels that the previous frame left open: both matrix stacks go back
// to their base depth, so the 3D part of a frame has the perspective projection.
void CloseOpen2DLevels();

// The most 2D levels the frame of each scene (index 1 to 5) leaves open at its end, for
// the next frame to close; the frame check holds every frame to them. Scene 2 ends
// inside its design lines' level and the picture frame's two, of which it closes one
// (the fader, while idle, another); scene 3 inside the second greetings column's level
// when the TV snow, which leaves one, is not drawn. The others close all they open.
constexpr int kMost2DLevelsLeftOpen[6] = {0, 0, 2, 1, 0, 0};

// The common start of a frame of scenes 1, 3 and 4: black clear of colour, depth and
// stencil, the identity view, and no 2D level left open.
void BeginBlackFrame();

// Sets the fader's colour to a grey level (0 black, 1 white); the fade starts when a
// scene sets `active`.
void SetFadeGrey(float grey);

class CiCamera;
class CiLight;
// Writes keys 0 to count - 1 of a path into the camera.
void LoadCameraPath(CiCamera* camera, const CameraKey* keys, int count);

// Makes the scenes' two lights with one builder: white and positional, GL_LIGHT0 above
// the scene and GL_LIGHT1 in front of it. Start-up and the tools that light a scene
// outside a run call it once.
void CreateLights(CiLight* light);
