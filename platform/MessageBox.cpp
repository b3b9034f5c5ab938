// The message box as a small FLTK window: an icon, the text, one "OK" button that
// Return presses; Escape and the close box close it too. It opens FLTK's display when
// nothing has yet (the "Logging Error" box comes before the first dialog).
#include "platform/MessageBox.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cstdio>

#include "platform/ProcessSignals.h"
#include "platform/DialogWindows.h"

namespace {

MessageBoxSink messageBoxSink = nullptr;

constexpr int kMargin = 12;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
constexpr int kTextSize = 13;
constexpr Fl_Font kTextFont = FL_HELVETICA;    // fontconfig's "sans"
constexpr double kEndRequestPollSeconds = 0.1; // how soon an open box sees an end request

// The icon drawn with shapes: a red disc with a cross, a yellow triangle with "!", or
// a blue disc with "i".
class IconBox : public Fl_Widget {
  public:
    IconBox(int x, int y, MessageBoxIcon icon) : Fl_Widget(x, y, kIconSize, kIconSize), icon_(icon) {}

    void draw() override {
        const int x0 = x(), y0 = y(), s = w();
        if (icon_ == MessageBoxIcon::Warning) {
            fl_color(fl_rgb_color(240, 190, 20));
            fl_polygon(x0 + s / 2, y0 + 1, x0 + s - 1, y0 + s - 2, x0, y0 + s - 2);
            fl_color(FL_BLACK);
            fl_loop(x0 + s / 2, y0 + 1, x0 + s - 1, y0 + s - 2, x0, y0 + s - 2);
            Glyph("!", FL_BLACK, 4);
            return;
        }
        fl_color(icon_ == MessageBoxIcon::Error ? fl_rgb_color(200, 30, 30) : fl_rgb_color(40, 90, 200));
        fl_pie(x0, y0, s, s, 0.0, 360.0);
        if (icon_ == MessageBoxIcon::Information) {
            Glyph("i", FL_WHITE, 0);
            return;
        }
        fl_color(FL_WHITE);
        fl_line_style(FL_SOLID | FL_CAP_ROUND, 4);
        const int inset = s * 3 / 10;
        fl_line(x0 + inset, y0 + inset, x0 + s - inset, y0 + s - inset);
        fl_line(x0 + s - inset, y0 + inset, x0 + inset, y0 + s - inset);
        fl_line_style(0);
    }

  private:
    void Glyph(const char* glyph, Fl_Color colour, int down) {
        fl_color(colour);
        fl_font(FL_HELVETICA_BOLD, kIconSize * 2 / 3);
        fl_draw(glyph, x(), y() + down, w(), h(), FL_ALIGN_CENTER);
    }
    MessageBoxIcon icon_;
};

void RunBox(const char* caption, const char* text, MessageBoxIcon icon) {
    fl_font(kTextFont, kTextSize);
    int textWidth = 0, textHeight = 0;
    fl_measure(text, textWidth, textHeight, 0);
    const int contentHeight = std::max(kIconSize, textHeight);
    const int width =
        std::max(kMargin + kIconSize + kMargin + textWidth + kMargin, kButtonWidth + 2 * kMargin);
    const int height = kMargin + contentHeight + kMargin + kButtonHeight + kMargin;

    Fl_Window window(width, height);
    window.copy_label(caption);
    new IconBox(kMargin, kMargin + (contentHeight - kIconSize) / 2, icon);
    auto* label = new Fl_Box(2 * kMargin + kIconSize, kMargin, textWidth, contentHeight);
    label->copy_label(text);
    label->labelfont(kTextFont);
    label->labelsize(kTextSize);
    label->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
    auto* ok = new Fl_Return_Button((width - kButtonWidth) / 2, height - kMargin - kButtonHeight,
                                    kButtonWidth, kButtonHeight, "OK");
    ok->labelsize(kTextSize);
    ok->callback([](Fl_Widget* button, void*) { button->window()->hide(); });
    window.end();
    // Escape and the close box hide the window, as "OK" does.
    window.callback([](Fl_Widget* box, void*) { box->hide(); });
    window.set_modal();
    window.size_range(width, height, width, height);
    int screenX = 0, screenY = 0, screenW = 0, screenH = 0;
    Fl::screen_xywh(screenX, screenY, screenW, screenH, 0);
    window.position(screenX + (screenW - width) / 2, screenY + (screenH - height) / 2);

    window.show();
    while (window.shown() && !IsDialogOnScreen(&window))
        Fl::wait(0.05);
    if (window.shown()) {
        // Without a window manager nobody hands the keyboard to a new window: take it.
        FocusDialog(&window);
        ok->take_focus();
    }
    // An end request from outside (a signal) closes the box as "OK" does.
    while (window.shown() && !TerminationRequested())
        Fl::wait(kEndRequestPollSeconds);
    window.hide();
    // Gone from the screen before the caller goes on.
    Fl::flush();
    FinishDialogDrawing();
}

} // namespace

void SetMessageBoxSink(MessageBoxSink sink) {
    messageBoxSink = sink;
}

void ShowMessageBox(const char* caption, const char* text, MessageBoxIcon icon) {
    if (messageBoxSink) {
        messageBoxSink(caption, text, icon);
        return;
    }
    // After an end request the box would close at once: it is not shown at all.
    if (TerminationRequested())
        return;
    if (!OpenDialogDisplay()) {
        std::fprintf(stderr, "%s: %s\n", caption, text);
        std::fflush(stderr);
        return;
    }
    RunBox(caption, text, icon);
}
