// The demo runtime's entry points, called by the application shell: start-up once
// the window exists, then Update and Draw once per frame, and DeInitialize once after
// the message loop ends (also after a failed start-up).
#pragma once

class Log;
struct WindowClassInfo;
struct WindowGL;

// The demo's records as at program start: the object table empty, the shared values,
// the clock record and the scenes' record at their first values. For a second run in
// one process (the headless shell, tests); a program runs once and needs none.
void ResetDemoRecords();
int Initialize(WindowClassInfo* classInfo, WindowGL* window, Log* log, int width, int height, int mixRate,
               int interpolation, bool mix16Bit, bool stereo, bool declicking, bool volumeRamps);
void Update();
void Draw();
// Instead of a frame while the window is hidden (minimised): nothing is drawn, but the
// demo still ends when its time is over.
void UpdateHidden();
void DeInitialize();
// Whether the last Initialize failed because an allocation failed.
bool StartupRanOutOfMemory();
// Whether the last Initialize was stopped by an end request from outside (a signal).
bool StartupWasStopped();
