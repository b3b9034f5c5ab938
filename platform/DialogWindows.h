// What the program's FLTK dialogs and message boxes ask of the window system: whether a
// window is on the screen yet, the keyboard handed to it, and its drawing finished.
#pragma once

class Fl_Window;

// FLTK's display, opened here when needed; false when no display can be opened.
bool OpenDialogDisplay();
// FLTK's display, opened by FLTK itself (which ends the program when there is none).
void StartDialogDisplay();
// True once the window is shown on the screen.
bool IsDialogOnScreen(Fl_Window* window);
// Gives the window the keyboard (nobody does when no window manager runs).
void FocusDialog(Fl_Window* window);
// Waits until the window system has drawn (and taken away) everything asked of it.
void FinishDialogDrawing();
// The family of the dialogs' text: DejaVu Sans on Linux, Tahoma (the system's dialog
// font) on Windows.
const char* DialogFontFamily();
