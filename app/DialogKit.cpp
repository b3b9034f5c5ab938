// Dialog windows and controls on FLTK (X11 with Xft fonts, or Windows).
#include "app/DialogKit.h"

#include <FL/Fl.H>
#include <FL/Fl_Return_Button.H>
#include <FL/fl_draw.H>

#include <cmath>
#include <string>

#include "app/EmbeddedResources.h"
#include "platform/ProcessSignals.h"
#include "platform/DialogWindows.h"

namespace {

constexpr Fl_Font kDialogFont = FL_FREE_FONT;
constexpr double kEndRequestPollSeconds = 0.1; // how soon an open dialog sees an end request
constexpr Fl_Font kDialogBoldFont = FL_FREE_FONT + 1;

// A group box: an etched frame whose top edge runs through the middle of its caption.
class GroupFrame : public Fl_Widget {
  public:
    GroupFrame(int x, int y, int w, int h, const char* text) : Fl_Widget(x, y, w, h) { copy_label(text); }

    void draw() override {
        fl_font(kDialogFont, kDialogFontPixels);
        const int lineTop = y() + fl_height() / 2;
        fl_draw_box(FL_ENGRAVED_FRAME, x(), lineTop, w(), h() - (lineTop - y()), FL_BACKGROUND_COLOR);
        if (!label() || !*label())
            return;
        const int textX = x() + 8;
        const int textW = static_cast<int>(std::ceil(fl_width(label())));
        fl_color(FL_BACKGROUND_COLOR);
        fl_rectf(textX - 2, y(), textW + 4, fl_height());
        fl_color(FL_FOREGROUND_COLOR);
        fl_draw(label(), textX, y() + fl_height() - fl_descent());
    }
};

// Static text drawn from the top of its rectangle, wrapped at word breaks like a
// dialog's text control (no inner margin).
class StaticLabel : public Fl_Widget {
  public:
    StaticLabel(int x, int y, int w, int h, const char* text, TextAlign align, bool bold)
        : Fl_Widget(x, y, w, h), align_(align), font_(bold ? kDialogBoldFont : kDialogFont) {
        copy_label(text);
    }

    void draw() override {
        fl_font(font_, kDialogFontPixels);
        fl_color(active_r() ? FL_FOREGROUND_COLOR : fl_inactive(FL_FOREGROUND_COLOR));
        Fl_Align align =
            (align_ == TextAlign::Centre ? FL_ALIGN_CENTER : FL_ALIGN_LEFT) | FL_ALIGN_TOP | FL_ALIGN_INSIDE;
        // A one-line label runs on past its box as far as its text needs; taller texts
        // wrap at word breaks.
        if (h() >= 2 * fl_height())
            align |= FL_ALIGN_WRAP;
        fl_draw(label(), x(), y(), w(), h(), align, nullptr, 0);
    }

  private:
    TextAlign align_;
    Fl_Font font_;
};

// A picture inside a thin sunken border.
class BitmapFrame : public Fl_Widget {
  public:
    BitmapFrame(int x, int y, Fl_RGB_Image* image)
        : Fl_Widget(x, y, image->w() + 2, image->h() + 2), image_(image) {}

    void draw() override {
        fl_draw_box(FL_THIN_DOWN_FRAME, x(), y(), w(), h(), FL_BACKGROUND_COLOR);
        image_->draw(x() + 1, y() + 1);
    }

  private:
    Fl_RGB_Image* image_;
};

// Return presses the default button; the button itself looks like the others apart
// from its darker frame.
class DefaultButton : public Fl_Button {
  public:
    DefaultButton(int x, int y, int w, int h, const char* text) : Fl_Button(x, y, w, h) { copy_label(text); }

    int handle(int event) override {
        if (event == FL_SHORTCUT && (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter) &&
            active_r()) {
            simulate_key_action();
            do_callback();
            return 1;
        }
        return Fl_Button::handle(event);
    }

    void draw() override {
        Fl_Button::draw();
        fl_color(FL_FOREGROUND_COLOR);
        fl_rect(x(), y(), w(), h());
    }
};

// A drop-down list drawn like a dialog's combo box: the selected text on a white field
// with a narrow arrow button at the right, so short entries are never cut.
class DropDown : public Fl_Choice {
  public:
    DropDown(int x, int y, int w, int h) : Fl_Choice(x, y, w, h) { box(FL_DOWN_BOX); }

    void draw() override {
        const int arrowW = 15;
        draw_box(FL_DOWN_BOX, active_r() ? FL_BACKGROUND2_COLOR : FL_BACKGROUND_COLOR);
        const int bx = x() + w() - arrowW - 2, by = y() + 2, bh = h() - 4;
        fl_draw_box(FL_THIN_UP_BOX, bx, by, arrowW, bh, FL_BACKGROUND_COLOR);
        fl_color(active_r() ? FL_FOREGROUND_COLOR : fl_inactive(FL_FOREGROUND_COLOR));
        const int cx = bx + arrowW / 2, cy = by + bh / 2;
        fl_polygon(cx - 4, cy - 2, cx + 4, cy - 2, cx, cy + 2);
        if (const Fl_Menu_Item* item = mvalue()) {
            fl_font(textfont(), textsize());
            fl_push_clip(x() + 2, y() + 2, bx - x() - 2, h() - 4);
            fl_draw(item->label(), x() + 4, y(), bx - x() - 4, h(), FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
            fl_pop_clip();
        }
        if (Fl::focus() == this)
            draw_focus(FL_DOWN_BOX, x() + 1, y() + 1, bx - x() - 1, h() - 2);
    }
};

void StyleControl(Fl_Widget* widget) {
    widget->labelfont(kDialogFont);
    widget->labelsize(kDialogFontPixels);
}

} // namespace

DialogBaseUnits MeasureDialogBaseUnits() {
    StartDialogDisplay();
    Fl::scheme("gtk+");
    Fl::background(236, 233, 228);
    // FLTK's font names: a blank before the family for the regular face, B for bold.
    static const std::string regular = std::string(" ") + DialogFontFamily();
    static const std::string bold = std::string("B") + DialogFontFamily();
    Fl::set_font(kDialogFont, regular.c_str());
    Fl::set_font(kDialogBoldFont, bold.c_str());
    fl_font(kDialogFont, kDialogFontPixels);
    const double alphabet = fl_width("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return BaseUnitsFromFontMetrics(static_cast<int>(std::lround(alphabet)), fl_height());
}

DialogWindow::DialogWindow(int widthUnits, int heightUnits, const char* caption)
    : Fl_Double_Window(1, 1), base_(MeasureDialogBaseUnits()) {
    const PixelRect size = Units(0, 0, widthUnits, heightUnits);
    size_range(size.w, size.h, size.w, size.h);
    Fl_Double_Window::size(size.w, size.h);
    copy_label(caption);
    set_modal();
    callback([](Fl_Widget* window, void*) { static_cast<DialogWindow*>(window)->EndDialog(2); });
}

DialogWindow::~DialogWindow() {
    clear(); // the controls go before the images they draw
}

Fl_Button* DialogWindow::PushButton(int x, int y, int w, int h, const char* text) {
    const PixelRect r = Units(x, y, w, h);
    auto* button = new Fl_Button(r.x, r.y, r.w, r.h);
    button->copy_label(text);
    StyleControl(button);
    return button;
}

Fl_Button* DialogWindow::DefaultPushButton(int x, int y, int w, int h, const char* text) {
    const PixelRect r = Units(x, y, w, h);
    auto* button = new DefaultButton(r.x, r.y, r.w, r.h, text);
    StyleControl(button);
    return button;
}

Fl_Check_Button* DialogWindow::CheckBox(int x, int y, int w, int h, const char* text) {
    const PixelRect r = Units(x, y, w, h);
    auto* box = new Fl_Check_Button(r.x, r.y, r.w, r.h);
    box->copy_label(text);
    StyleControl(box);
    return box;
}

Fl_Round_Button* DialogWindow::RadioButton(int x, int y, int w, int h, const char* text) {
    const PixelRect r = Units(x, y, w, h);
    auto* button = new Fl_Round_Button(r.x, r.y, r.w, r.h);
    button->copy_label(text);
    button->type(FL_RADIO_BUTTON);
    StyleControl(button);
    return button;
}

Fl_Choice* DialogWindow::DropDownList(int x, int y, int w, int h) {
    const PixelRect r = Units(x, y, w, h);
    auto* list = new DropDown(r.x, r.y, r.w, base_.y + 8);
    list->textfont(kDialogFont);
    list->textsize(kDialogFontPixels);
    StyleControl(list);
    return list;
}

void DialogWindow::GroupBox(int x, int y, int w, int h, const char* text) {
    const PixelRect r = Units(x, y, w, h);
    new GroupFrame(r.x, r.y, r.w, r.h, text ? text : "");
}

Fl_Widget* DialogWindow::StaticText(int x, int y, int w, int h, const char* text, TextAlign align,
                                    bool bold) {
    const PixelRect r = Units(x, y, w, h);
    return new StaticLabel(r.x, r.y, r.w, r.h, text, align, bold);
}

void DialogWindow::Bitmap(int x, int y, const EmbeddedBitmap& bitmap) {
    const unsigned char* rgb = bitmap.pixels;
    if (bitmap.bitsPerPixel == 8) {
        const size_t count = static_cast<size_t>(bitmap.width) * bitmap.height;
        std::vector<unsigned char> expanded(count * 3);
        for (size_t i = 0; i < count; ++i)
            for (int c = 0; c < 3; ++c)
                expanded[i * 3 + c] = bitmap.palette[bitmap.pixels[i] * 3 + c];
        pixelCopies_.push_back(std::move(expanded));
        rgb = pixelCopies_.back().data();
    }
    images_.push_back(std::make_unique<Fl_RGB_Image>(rgb, bitmap.width, bitmap.height, 3));
    const PixelRect r = Units(x, y, 0, 0);
    new BitmapFrame(r.x, r.y, images_.back().get());
}

void DialogWindow::CentreOnDesktop() {
    int desktopX = 0, desktopY = 0, desktopW = 0, desktopH = 0;
    Fl::screen_xywh(desktopX, desktopY, desktopW, desktopH, 0);
    position((desktopX + desktopW - w()) / 2, (desktopY + desktopH - h()) / 2);
}

int DialogWindow::RunModal(Fl_Widget* initialFocus) {
    end();
    result_ = 0;
    show();
    // Until the window is on the screen; a command may already have closed it.
    while (shown() && !IsDialogOnScreen(this))
        Fl::wait(0.05);
    if (shown()) {
        // Without a window manager nobody hands the keyboard to a new window: take it.
        FocusDialog(this);
        if (initialFocus)
            initialFocus->take_focus();
    }
    // An end request from outside (a signal) closes the dialog as its close box does.
    while (shown()) {
        if (TerminationRequested()) {
            do_callback();
            break;
        }
        Fl::wait(kEndRequestPollSeconds);
    }
    // Hand the keyboard back to the dialog this one was opened from.
    if (Fl_Window* below = Fl::first_window(); below && IsDialogOnScreen(below))
        FocusDialog(below);
    return result_;
}

void DialogWindow::EndDialog(int result) {
    result_ = result;
    hide();
}
