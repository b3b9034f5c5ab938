// The dialogs' window system on Windows: FLTK's windows are the system's own.
#include "platform/DialogWindows.h"

#include <windows.h>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

// FLTK reaches the system's window station when it first needs it.
bool OpenDialogDisplay() {
    return true;
}

void StartDialogDisplay() {}

bool IsDialogOnScreen(Fl_Window* window) {
    const HWND handle = fl_xid(window);
    return handle && IsWindowVisible(handle);
}

void FocusDialog(Fl_Window* window) {
    const HWND handle = fl_xid(window);
    SetForegroundWindow(handle);
    SetFocus(handle);
}

void FinishDialogDrawing() {
    GdiFlush();
}

const char* DialogFontFamily() {
    return "Tahoma";
}
