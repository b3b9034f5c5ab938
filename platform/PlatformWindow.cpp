// The demo window on SDL2 with a GLX/EGL context chosen by SDL.
#include "platform/PlatformWindow.h"

#include <SDL.h>
#include <signal.h>

namespace {

Uint32 quitEventType = 0;
int cursorCounter = 0;
bool windowSystemStarted = false;

// SDL turns SIGINT and SIGTERM into its quit event; a hang-up (the terminal closed)
// must end the demo the same way, so that a fullscreen run gives the desktop its mode
// back. The handler only sets the flag; the event queue reads it.
volatile sig_atomic_t hangUpReceived = 0;
#ifdef _WIN32
// Windows has no hang-up: closing the console or logging off closes the window.
void HandleHangUp() {}
void RestoreHangUp() {}
#else
struct sigaction previousHangUp;
bool hangUpHandled = false;

void OnHangUp(int) {
    hangUpReceived = 1;
}

void HandleHangUp() {
    struct sigaction current;
    // A program started with the hang-up ignored (nohup) keeps ignoring it.
    if (sigaction(SIGHUP, nullptr, &current) != 0 || current.sa_handler == SIG_IGN)
        return;
    struct sigaction action = {};
    action.sa_handler = OnHangUp;
    sigemptyset(&action.sa_mask);
    hangUpHandled = sigaction(SIGHUP, &action, &previousHangUp) == 0;
}

void RestoreHangUp() {
    if (hangUpHandled)
        sigaction(SIGHUP, &previousHangUp, nullptr);
    hangUpHandled = false;
}
#endif

constexpr Uint32 kFrameWaitMs = 500;  // how long a shown window waits for its frame
constexpr Uint32 kHangUpPollMs = 100; // how often a blocked queue looks at the flag

void ApplyCursor() {
    if (windowSystemStarted)
        SDL_ShowCursor(cursorCounter >= 0 ? SDL_ENABLE : SDL_DISABLE);
}

} // namespace

bool StartWindowSystem() {
    // Closing the window is a close request for the demo to handle, not a quit of its own.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return false;
    if (quitEventType == 0)
        quitEventType = SDL_RegisterEvents(1);
    windowSystemStarted = true;
    HandleHangUp();
    ApplyCursor();
    return quitEventType != static_cast<Uint32>(-1);
}

void StopWindowSystem() {
    if (!windowSystemStarted)
        return;
    RestoreHangUp();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    windowSystemStarted = false;
}

int ChangeCursorCounter(bool show) {
    cursorCounter += show ? 1 : -1;
    ApplyCursor();
    return cursorCounter;
}

PlatformWindow::~PlatformWindow() {
    Destroy();
}

bool PlatformWindow::DisplayOffersMode(int width, int height, int bpp) {
    const int modes = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < modes; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(0, i, &mode) != 0)
            continue;
        const int bits = static_cast<int>(SDL_BITSPERPIXEL(mode.format));
        const bool depthFits = bpp <= 16 ? bits >= 15 : bits >= 24;
        if (mode.w == width && mode.h == height && depthFits)
            return true;
    }
    return false;
}

void PlatformWindow::RequestPixelFormat(int bpp) {
    const int channelBits = bpp <= 16 ? 5 : 8;
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, channelBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, channelBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, channelBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

PlatformWindow* PlatformWindow::Create(const char* title, int width, int height, int bpp, bool fullscreen) {
    RequestPixelFormat(bpp);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    flags |= fullscreen ? SDL_WINDOW_BORDERLESS : SDL_WINDOW_RESIZABLE;
    SDL_Window* window = SDL_CreateWindow(title, 0, 0, width, height, flags);
    if (!window)
        return nullptr;
    auto* platformWindow = new PlatformWindow(window);
    if (fullscreen) {
        SDL_DisplayMode mode = {};
        SDL_DisplayMode wanted = {};
        wanted.w = width;
        wanted.h = height;
        if (SDL_GetClosestDisplayMode(0, &wanted, &mode) && mode.w == width && mode.h == height &&
            SDL_SetWindowDisplayMode(window, &mode) == 0 &&
            SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) == 0)
            platformWindow->fullscreen_ = true;
    }
    return platformWindow;
}

void PlatformWindow::FitOuterSize(int width, int height) {
    // The window manager reports its frame once the window is on the screen, and maybe
    // a moment later; without a window manager there is no frame and nothing to fit.
    int top = 0, left = 0, bottom = 0, right = 0;
    const Uint32 start = SDL_GetTicks();
    for (;;) {
        SDL_PumpEvents();
        if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0)
            return;
        if (top + left + bottom + right > 0)
            break;
        if (SDL_GetTicks() - start >= kFrameWaitMs)
            return;
        SDL_Delay(10);
    }
    const int clientWidth = width - left - right;
    const int clientHeight = height - top - bottom;
    if (clientWidth > 0 && clientHeight > 0)
        SDL_SetWindowSize(window_, clientWidth, clientHeight);
}

void* PlatformWindow::CreateContext() {
    return SDL_GL_CreateContext(window_);
}

bool PlatformWindow::MakeCurrent(void* context) {
    if (SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context)) != 0)
        return false;
    // Swaps that return at the display's refresh, where the driver allows it.
    SDL_GL_SetSwapInterval(1);
    return true;
}

void PlatformWindow::ReleaseContext() {
    SDL_GL_MakeCurrent(nullptr, nullptr);
}

void PlatformWindow::DeleteContext(void* context) {
    if (context)
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
}

void PlatformWindow::Show() {
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
}

void PlatformWindow::Destroy() {
    if (!window_)
        return;
    if (fullscreen_)
        SDL_SetWindowFullscreen(window_, 0); // gives the desktop its mode back
    SDL_DestroyWindow(window_);
    window_ = nullptr;
}

void PlatformWindow::SwapBuffers() {
    if (window_)
        SDL_GL_SwapWindow(window_);
}

bool PlatformWindow::DrawableSize(int& width, int& height) {
    if (!window_)
        return false;
    SDL_PumpEvents();
    ClientSize(width, height);
    return true;
}

bool PlatformWindow::PollEvent(WindowEvent& event) {
    SDL_Event sdlEvent;
    if (hangUpReceived) {
        hangUpReceived = 0;
        event = WindowEvent{};
        event.kind = WindowEventKind::CloseRequest;
        return true;
    }
    if (!SDL_PollEvent(&sdlEvent))
        return false;
    event = WindowEvent{};
    event.kind = WindowEventKind::Other;
    if (sdlEvent.type == quitEventType) {
        event.kind = WindowEventKind::Quit;
    } else if (sdlEvent.type == SDL_QUIT) {
        event.kind = WindowEventKind::CloseRequest;
    } else if (sdlEvent.type == SDL_WINDOWEVENT) {
        switch (sdlEvent.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            event.kind = WindowEventKind::CloseRequest;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            event.kind = WindowEventKind::Minimized;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            event.kind = WindowEventKind::Restored;
            ClientSize(event.width, event.height);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            event.kind = WindowEventKind::Resized;
            event.width = sdlEvent.window.data1;
            event.height = sdlEvent.window.data2;
            break;
        default:
            break;
        }
    }
    return true;
}

void PlatformWindow::WaitEvent() {
    while (!hangUpReceived && !SDL_WaitEventTimeout(nullptr, kHangUpPollMs)) {
    }
}

void PlatformWindow::PostQuit() {
    SDL_Event event = {};
    event.type = quitEventType;
    event.user.windowID = window_ ? SDL_GetWindowID(window_) : 0;
    SDL_PushEvent(&event);
}

void PlatformWindow::ClientSize(int& width, int& height) const {
    width = height = 0;
    if (window_)
        SDL_GL_GetDrawableSize(window_, &width, &height);
}
