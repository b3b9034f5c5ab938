// The dialogs' window system on X11.
#include "platform/DialogWindows.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

bool OpenDialogDisplay() {
    if (fl_display)
        return true;
    // FLTK's own opening ends the program when it fails: try first.
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    fl_open_display(display);
    return true;
}

void StartDialogDisplay() {
    fl_open_display();
}

bool IsDialogOnScreen(Fl_Window* window) {
    XWindowAttributes attributes;
    return fl_xid(window) && XGetWindowAttributes(fl_display, fl_xid(window), &attributes) &&
           attributes.map_state == IsViewable;
}

void FocusDialog(Fl_Window* window) {
    XSetInputFocus(fl_display, fl_xid(window), RevertToParent, CurrentTime);
}

void FinishDialogDrawing() {
    XSync(fl_display, False);
}

const char* DialogFontFamily() {
    return "DejaVu Sans";
}
