// The scenes' own record: the shot variables of the three scenes with a moving view
// (their paths' lengths are the key counts of scenes/CameraPaths.h), and the values
// scenes 3 and 4 carry from frame to frame. Written only by the scene routines; set at
// program start and never reset. Defined in SceneState.cpp.
#pragma once

struct SceneState {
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
