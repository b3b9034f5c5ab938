// The building blocks of the shell's dialogs on FLTK: a fixed-size modal window laid
// out in dialog units of its font, and the kinds of control the layouts use (push
// buttons, check boxes, radio buttons, drop-down lists, group boxes, static texts and
// bordered bitmaps). The configuration, credits and error dialogs build on it.
//
// The dialog font is DejaVu Sans; its base units are measured from the font at run
// time, so the layouts keep their proportions with whatever face the font resolves to.
// Main thread only; nothing here runs while the demo window exists.
#pragma once

#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Round_Button.H>

#include <memory>
#include <vector>

#include "app/DialogUnits.h"

struct EmbeddedBitmap;

// Pixel size of the dialog font: the DejaVu Sans size whose base units match those of
// the 8-point dialog font the layouts were drawn for (6 x 13 pixels).
constexpr int kDialogFontPixels = 10;

// Opens the display if needed, registers the dialog fonts and measures their base units.
DialogBaseUnits MeasureDialogBaseUnits();

enum class TextAlign { Left, Centre };

class DialogWindow : public Fl_Double_Window {
  public:
    // A window whose client area is widthUnits x heightUnits dialog units.
    DialogWindow(int widthUnits, int heightUnits, const char* caption);
    ~DialogWindow() override;

    PixelRect Units(int x, int y, int w, int h) const { return DialogRectToPixels(x, y, w, h, base_); }

    Fl_Button* PushButton(int x, int y, int w, int h, const char* text);
    // The button that Return presses.
    Fl_Button* DefaultPushButton(int x, int y, int w, int h, const char* text);
    Fl_Check_Button* CheckBox(int x, int y, int w, int h, const char* text);
    Fl_Round_Button* RadioButton(int x, int y, int w, int h, const char* text);
    // A drop-down list; h is the height of the open list (the closed box is one line).
    Fl_Choice* DropDownList(int x, int y, int w, int h);
    void GroupBox(int x, int y, int w, int h, const char* text);
    Fl_Widget* StaticText(int x, int y, int w, int h, const char* text, TextAlign align = TextAlign::Left,
                          bool bold = false);
    // A bitmap at its own pixel size inside a one-pixel sunken border.
    void Bitmap(int x, int y, const EmbeddedBitmap& bitmap);

    // Places the window in the middle of the desktop.
    void CentreOnDesktop();
    // Shows the window modally with the keyboard on `initialFocus` and returns the
    // result given to EndDialog once the window is gone. An end request from outside
    // (ProcessSignals) closes it as its close box does.
    int RunModal(Fl_Widget* initialFocus);
    void EndDialog(int result);

  private:
    DialogBaseUnits base_;
    int result_ = 0;
    std::vector<std::vector<unsigned char>> pixelCopies_;
    std::vector<std::unique_ptr<Fl_RGB_Image>> images_;
};
