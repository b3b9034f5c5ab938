// The helpers the scenes share: closing stale 2D levels, the black start of a frame,
// the fader's grey and loading a camera path. Defined in SceneCommon.cpp.
#pragma once

#include "scenes/CameraPaths.h"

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
