// The OpenGL window of the demo: the window class, the window record, creation with
// the optional fullscreen mode switch, the projection set on every resize, the window
// procedure, and the two ways the window goes away (TerminateApplication ends the
// message loop, DestroyWindowGL frees everything). The demo draws into the window's
// picture area (PictureFrame): the chosen size's proportions inside whatever size the
// window really has. For the "Desktop" entry the window covers the screen without a
// mode switch. Main thread only.
#pragma once

#include "app/Configuration.h"
#include "app/PictureArea.h"
#include "platform/PlatformWindow.h"

class PictureFrame;

struct WindowClassInfo {
    void* instance = nullptr;
    const char* className = nullptr; // always "OpenGL"
};

// Filled by the shell (RunVemtra, or the headless OffscreenDemo) before CreateWindowGL;
// CreateWindowGL and DestroyWindowGL write the window, surface and context fields (the
// headless shell sets hDC and hRC to its offscreen context itself).
struct WindowGL {
    PlatformWindow* hWnd = nullptr; // CreateWindowGL / DestroyWindowGL: the window; empty when none exists
    GLSurface* hDC = nullptr;       // CreateWindowGL / DestroyWindowGL: what buffer swaps go to; empty
                                    // when released
    void* hRC = nullptr;            // CreateWindowGL / DestroyWindowGL: the OpenGL context, current
                                    // while the window exists
    WindowClassInfo* classInfo = nullptr; // the shell
    const char* title = nullptr;          // the shell
    int width = 0;                        // the shell: requested (configured) size in pixels
    int height = 0;                       // pixels
    int bpp = 0;        // the shell: 16 or 32 bits per pixel; also the colour bits of the pixel format
    int fullscreen = 0; // the shell before each window; CreateWindowGL resets it to 0 when the mode
                        // switch is refused
    int visible = 0;    // CreateWindowGL and WindowProc: the message loop draws frames only while 1
    // The "Desktop" entry (the shell, from the configuration): width x height is the 4:3
    // picture area of `screen`; with `fullscreen` the window covers that screen in the
    // desktop's own mode.
    int desktop = 0;
    DisplayRect screen;              // the screen to open on, in desktop coordinates (pixels)
    PictureFrame* picture = nullptr; // CreateWindowGL / DestroyWindowGL: the picture area while the
                                     // window exists (also hDC then); none in the headless shell
};

int RegisterWindowClass(WindowClassInfo* classInfo);
void UnregisterWindowClass(WindowClassInfo* classInfo);
int ChangeScreenResolution(int width, int height, int bpp);
int CreateWindowGL(WindowGL* window);
int DestroyWindowGL(WindowGL* window);
void TerminateApplication(WindowGL* window);
// Viewport and projection for width x height pixels; x and y place the viewport's
// lower-left corner (the picture area of a "Desktop" window, 0 otherwise).
void Reshape(int width, int height, int x = 0, int y = 0);
// The rectangle the demo draws in, in pixels from the drawable's lower-left corner: the
// window's picture area, or the requested size while the record has no picture frame.
PictureArea DrawingArea(const WindowGL* window);
// Handles one event of the window's queue.
void WindowProc(WindowGL* window, const WindowEvent& event);
