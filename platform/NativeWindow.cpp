// The window's existence on X11 (a round trip with X errors caught) and on Windows
// (IsWindow); other video drivers' windows are taken to exist.
#include "platform/NativeWindow.h"

#include <SDL.h>
#include <SDL_syswm.h>

#ifndef _WIN32
#include <X11/Xlib.h>
#endif

namespace {

#ifndef _WIN32
bool windowMissing = false;

int NoteMissingWindow(Display*, XErrorEvent* error) {
    if (error->error_code == BadWindow || error->error_code == BadDrawable)
        windowMissing = true;
    return 0;
}
#endif

} // namespace

bool NativeWindowExists(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info))
        return true;
#ifdef _WIN32
    if (info.subsystem == SDL_SYSWM_WINDOWS)
        return IsWindow(info.info.win.window) != 0;
#else
    if (info.subsystem == SDL_SYSWM_X11) {
        Display* display = info.info.x11.display;
        XSync(display, False); // earlier errors go to the handler that owns them
        windowMissing = false;
        int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler(NoteMissingWindow);
        XWindowAttributes attributes;
        const Status answered = XGetWindowAttributes(display, info.info.x11.window, &attributes);
        XSync(display, False);
        XSetErrorHandler(previous);
        return answered != 0 && !windowMissing;
    }
#endif
    return true;
}
