// Window class, window and context creation, the resize projection, the window
// procedure, termination and destruction.
#include "app/WindowGL.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "app/Log.h"
#include "app/PictureFrame.h"
#include "app/ShellState.h"
#include "platform/MessageBox.h"

int RegisterWindowClass(WindowClassInfo* /*classInfo*/) {
    if (!StartWindowSystem()) {
        ShowMessageBox("Error", "RegisterClassEx Failed!", MessageBoxIcon::Warning);
        return 0;
    }
    return 1;
}

void UnregisterWindowClass(WindowClassInfo* /*classInfo*/) {
    StopWindowSystem();
}

int ChangeScreenResolution(int width, int height, int bpp) {
    return PlatformWindow::DisplayOffersMode(width, height, bpp) ? 1 : 0;
}

namespace {

// The one way a CreateWindowGL that fails part-way gives up: what it made so far is
// freed in reverse order (the context, if any, then the window) and the record's
// handles are empty again. Answers CreateWindowGL's failure result.
int AbandonWindow(WindowGL* window) {
    PlatformWindow::DeleteContext(window->hRC);
    window->hRC = nullptr;
    window->hDC = nullptr;
    delete window->hWnd;
    window->hWnd = nullptr;
    return 0;
}

} // namespace

int CreateWindowGL(WindowGL* window) {
    bool switched = false;
    bool refused = false;
    if (window->fullscreen == 1) {
        ChangeCursorCounter(false);
        // The desktop entry keeps the screen's mode: there is nothing to switch.
        if (window->desktop || ChangeScreenResolution(window->width, window->height, window->bpp)) {
            ChangeCursorCounter(false);
            switched = true;
        } else {
            refused = true;
        }
    }
    if (window->desktop) {
        const DisplayRect& screen = window->screen;
        window->hWnd =
            PlatformWindow::CreateOnScreen(window->title, screen.x, screen.y, screen.width, screen.height,
                                           window->width, window->height, window->bpp, switched);
    } else {
        window->hWnd =
            PlatformWindow::Create(window->title, window->width, window->height, window->bpp, switched);
    }
    if (refused || (switched && window->hWnd && !window->hWnd->IsFullscreen())) {
        ShowMessageBox("Error", "Mode Switch Failed.\nRunning In Windowed Mode.", MessageBoxIcon::Warning);
        if (switched)
            ChangeCursorCounter(true); // the second lowering belonged to the fullscreen window
        window->fullscreen = 0;
    }
    if (!window->hWnd)
        return 0;
    window->hDC = window->hWnd;
    window->hRC = window->hWnd->CreateContext();
    if (!window->hRC || !window->hWnd->MakeCurrent(window->hRC))
        return AbandonWindow(window);
    window->hWnd->Show();
    window->visible = 1;
    // After a refused switch the window keeps the requested outer size; its client
    // area is smaller.
    if (refused)
        window->hWnd->FitOuterSize(window->width, window->height);
    // The window may have another size than the one asked for (a window manager that
    // tiles, a compositor that keeps its own mode, the whole screen of the "Desktop"
    // entry): the picture area of the chosen size's proportions goes inside it.
    window->picture = new PictureFrame(window->hWnd, window->width, window->height);
    window->hDC = window->picture;
    int width = window->width;
    int height = window->height;
    window->hWnd->DrawableSize(width, height);
    window->picture->Fit(width, height);
    return 1;
}

void Reshape(int width, int height, int x, int y) {
    glViewport(x, y, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // A window shrunk to no height has no aspect ratio: keep the projection finite.
    const double aspect = static_cast<double>(width) / static_cast<double>(height > 0 ? height : 1);
    gluPerspective(45.0, aspect, static_cast<double>(0.1f), 500.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

PictureArea DrawingArea(const WindowGL* window) {
    if (window->picture)
        return window->picture->area();
    PictureArea whole;
    whole.width = window->width;
    whole.height = window->height;
    return whole;
}

void TerminateApplication(WindowGL* window) {
    if (shell.log)
        shell.log->Message("MWND: TerminateApplication");
    if (window && window->hWnd)
        window->hWnd->PostQuit();
    shell.keepRunning = 0;
}

int DestroyWindowGL(WindowGL* window) {
    if (window->hWnd) {
        if (window->hDC) {
            PlatformWindow::ReleaseContext();
            if (window->hRC) {
                PlatformWindow::DeleteContext(window->hRC);
                window->hRC = nullptr;
            }
            window->hDC = nullptr;
        }
        delete window->picture;
        window->picture = nullptr;
        delete window->hWnd; // leaving fullscreen gives the desktop its mode back
        window->hWnd = nullptr;
    }
    if (window->fullscreen)
        ChangeCursorCounter(true);
    return 1;
}

void WindowProc(WindowGL* window, const WindowEvent& event) {
    switch (event.kind) {
    case WindowEventKind::Restored:
    case WindowEventKind::Resized:
        window->visible = 1;
        if (window->picture)
            window->picture->Fit(event.width, event.height);
        else
            Reshape(event.width, event.height);
        break;
    case WindowEventKind::Minimized:
        window->visible = 0;
        break;
    case WindowEventKind::CloseRequest:
        if (shell.log)
            shell.log->Message("MWND: 'CLOSE' pressed");
        TerminateApplication(window);
        break;
    default:
        break;
    }
}
