// PlatformWindow: the window of the "Desktop" entry, on the display the configuration
// dialog was on, fullscreen in the desktop's own mode or as a window of the picture's
// size. The display mode is never changed here.
#include "platform/PlatformWindow.h"

#include <SDL.h>

namespace {

// The display whose bounds hold the point, or the first display.
int DisplayHolding(int x, int y) {
    const int displays = SDL_GetNumVideoDisplays();
    for (int i = 0; i < displays; ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && x >= bounds.x && x < bounds.x + bounds.w &&
            y >= bounds.y && y < bounds.y + bounds.h)
            return i;
    }
    return 0;
}

} // namespace

PlatformWindow* PlatformWindow::CreateOnScreen(const char* title, int screenX, int screenY, int screenWidth,
                                               int screenHeight, int width, int height, int bpp,
                                               bool fullscreen) {
    RequestPixelFormat(bpp);
    const int display = DisplayHolding(screenX + screenWidth / 2, screenY + screenHeight / 2);
    SDL_Rect bounds = {0, 0, width, height};
    if (SDL_GetDisplayBounds(display, &bounds) != 0)
        fullscreen = false;

    SDL_Window* window = nullptr;
    if (fullscreen) {
        // Created over the whole display, so that it covers the screen also where no
        // window manager acts on the fullscreen state.
        window = SDL_CreateWindow(title, bounds.x, bounds.y, bounds.w, bounds.h,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS);
        if (!window)
            return nullptr;
        if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) {
            auto* platformWindow = new PlatformWindow(window);
            platformWindow->fullscreen_ = true;
            return platformWindow;
        }
        // Refused: the window becomes the framed window of the picture's size below.
        SDL_SetWindowBordered(window, SDL_TRUE);
        SDL_SetWindowResizable(window, SDL_TRUE);
        SDL_SetWindowSize(window, width, height);
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                              SDL_WINDOWPOS_CENTERED_DISPLAY(display));
        return new PlatformWindow(window);
    }
    window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                              SDL_WINDOWPOS_CENTERED_DISPLAY(display), width, height,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    return window ? new PlatformWindow(window) : nullptr;
}
