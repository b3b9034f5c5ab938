// The demo's one window with its OpenGL context, on SDL2: creation with the pixel
// format the demo asks for, the fullscreen display-mode switch and its restore, the
// "Desktop" entry's window over a whole display in its own mode (PlatformWindow_screen),
// the event queue and the program's own quit event. The window is also the GLSurface the
// runtime swaps. Main thread only.
#pragma once

#include "platform/GLSurface.h"

struct SDL_Window;

// What the event queue delivers to the window procedure.
enum class WindowEventKind {
    None,
    Quit,         // the program's own quit event (posted by PostQuit)
    CloseRequest, // close box, window manager close, an end signal, the window destroyed
    Minimized,
    Restored, // restored or maximised; width and height hold the client size
    Resized,  // client size changed; width and height hold it
    Other,
};

struct WindowEvent {
    WindowEventKind kind = WindowEventKind::None;
    int width = 0;
    int height = 0;
};

// Starts and stops the window system for the program (video and events). The end
// signals (ProcessSignals) come out of the event queue as one close request.
bool StartWindowSystem();
void StopWindowSystem();

// The display counter of the mouse cursor: shown while it is 0 or more.
int ChangeCursorCounter(bool show);

class PlatformWindow : public GLSurface {
  public:
    ~PlatformWindow() override;

    // Whether the display offers the mode width x height (colour depth bpp).
    static bool DisplayOffersMode(int width, int height, int bpp);

    // Creates a window with a client area of width x height at the top-left corner
    // (resizable, with a frame) or, for fullscreen, a borderless window that switches
    // the display to that mode. Its OpenGL pixel format: double buffer, colour bits from
    // bpp, depth 16, stencil 8 (all minimums). Returns nullptr when no window results.
    static PlatformWindow* Create(const char* title, int width, int height, int bpp, bool fullscreen);
    // The window of the "Desktop" entry on the display that holds the middle of the given
    // screen rectangle (desktop coordinates): for fullscreen, a borderless window over the
    // whole display in the desktop's own mode (no mode switch); otherwise, or when the
    // display refuses fullscreen, a resizable window with a client area of width x height
    // in the middle of that display. The same pixel format as Create.
    static PlatformWindow* CreateOnScreen(const char* title, int screenX, int screenY, int screenWidth,
                                          int screenHeight, int width, int height, int bpp, bool fullscreen);
    // Sets the outer size of a framed window (the client area gets smaller). Call it
    // once the window is shown: only then does the window manager tell its frame.
    void FitOuterSize(int width, int height);
    // A legacy (compatibility) OpenGL context for the window, or nullptr.
    void* CreateContext();
    bool MakeCurrent(void* context);
    static void ReleaseContext();
    static void DeleteContext(void* context);
    void Show();
    void Destroy();

    void SwapBuffers() override;
    // The client area's size in pixels. The window system's events are read into the
    // queue first (they stay there for the message loop), so that a size the window
    // manager gave while nothing took events (start-up) is known.
    bool DrawableSize(int& width, int& height) override;

    // The next event for this window or the program, if one is waiting.
    bool PollEvent(WindowEvent& event);
    // Waits until an event arrives (it stays in the queue), at most a tenth of a second,
    // so that an idle loop still looks at the clock and at its hidden window.
    static void WaitEvent();
    // Puts the program's quit event for this window into the queue.
    void PostQuit();

    void ClientSize(int& width, int& height) const;
    bool IsFullscreen() const { return fullscreen_; }
    SDL_Window* native() const { return window_; }

  private:
    explicit PlatformWindow(SDL_Window* window) : window_(window) {}
    // The GL attributes of the window's pixel format, set before a window is created.
    static void RequestPixelFormat(int bpp);
    SDL_Window* window_ = nullptr;
    bool fullscreen_ = false;
    bool hidden_ = false; // minimised or unmapped: whether it still exists is asked while idle
};
