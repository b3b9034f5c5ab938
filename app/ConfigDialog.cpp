// The configuration dialog's layout (in dialog units) and its commands. The settings
// logic itself is in ConfigFile; this file only moves it in and out of the controls.
#include "app/ConfigDialog.h"

#include <FL/Fl.H>

#include <cstdio>

#include "app/ConfigFile.h"
#include "app/Configuration.h"
#include "app/CreditsDialog.h"
#include "app/DialogKit.h"
#include "app/EmbeddedResources.h"
#include "app/Log.h"

namespace {

// Builds a modal window of settings controls, fills them from the saved file and, on "Execute",
// turns them back into the global configuration and a new file. Run drives one pass: Build makes
// the controls, AddDesktopEntry completes the resolution list, ShowState sets the loaded values,
// and the modal loop runs until a callback ends it. The controls hold the settings in between;
// ConfigDialogState carries them in and out. The log's text buffer is shared scratch space for the
// caption and list entries.
constexpr int kQuit = 1;
constexpr int kRun = 0;

// The control pointers are borrowed: FLTK makes each new control a child of the window, which
// deletes its children. They are valid only from Build until Run deletes the window.
class ConfigDialog {
  public:
    explicit ConfigDialog(Log* log);
    int Run();

  private:
    void Build();
    void AddDesktopEntry();
    DisplayRect DialogScreen() const;
    void ShowState(const ConfigDialogState& state);
    ConfigDialogState ReadState() const;
    void Execute();

    Log* log_;
    DialogWindow* window_ = nullptr;
    Fl_Button* execute_ = nullptr;
    Fl_Choice* resolution_ = nullptr;
    Fl_Check_Button* fullscreen_ = nullptr;
    Fl_Check_Button* cinemascope_ = nullptr;
    Fl_Choice* mixRate_ = nullptr;
    Fl_Round_Button* noInterpolation_ = nullptr;
    Fl_Round_Button* linearInterpolation_ = nullptr;
    Fl_Round_Button* splineInterpolation_ = nullptr;
    Fl_Check_Button* mix16Bit_ = nullptr;
    Fl_Check_Button* stereo_ = nullptr;
    Fl_Check_Button* declicking_ = nullptr;
    Fl_Check_Button* volumeRamps_ = nullptr;
    // Measured once for the "Desktop" entry's text; ReadState measures again instead of using
    // this.
    DisplayRect screen_; // the screen the dialog is on
};

ConfigDialog::ConfigDialog(Log* log) : log_(log) {}

void ConfigDialog::Build() {
    // The window copies its caption, so the same buffer can be overwritten for the list entries
    // below.
    std::snprintf(log_->text, sizeof log_->text, "Vemtra %s Configuration", log_->version);
    window_ = new DialogWindow(414, 162, log_->text);
    DialogWindow& w = *window_;

    // Frames and labels first, so the controls are drawn over them.
    w.Bitmap(7, 7, kConfigBanner107);
    w.GroupBox(7, 38, 400, 117, nullptr);
    w.GroupBox(249, 47, 148, 49, "Visual Settings");
    w.GroupBox(17, 47, 220, 100, "Audial Settings");
    w.GroupBox(27, 81, 91, 57, "Interpolation");
    w.GroupBox(127, 62, 100, 76, "Quality");
    w.StaticText(265, 63, 34, 8, "Resolution");
    w.StaticText(31, 63, 38, 8, "Mixing Rate");
    w.StaticText(249, 103, 148, 26, "Vemtra\nA real-time OpenGL demo\nby the Vemtra crew", TextAlign::Centre);

    execute_ = w.DefaultPushButton(249, 133, 41, 14, "Execute");
    // 8 units wider than the template's 86, so "Desktop (1920 x 1080)" shows whole.
    resolution_ = w.DropDownList(300, 60, 94, 97);
    fullscreen_ = w.CheckBox(260, 81, 48, 10, "Fullscreen");
    cinemascope_ = w.CheckBox(330, 81, 56, 10, "Cinemascope");
    mixRate_ = w.DropDownList(71, 60, 48, 76);
    // The three radio buttons share the window as their direct parent, which is what makes FLTK
    // clear the other two when one is clicked.
    noInterpolation_ = w.RadioButton(32, 92, 66, 10, "No Interpolation");
    linearInterpolation_ = w.RadioButton(32, 108, 76, 10, "Linear Interpolation");
    splineInterpolation_ = w.RadioButton(32, 124, 76, 10, "Spline Interpolation");
    mix16Bit_ = w.CheckBox(133, 73, 56, 10, "16 Bit Mixing");
    stereo_ = w.CheckBox(133, 89, 37, 10, "Stereo");
    declicking_ = w.CheckBox(133, 105, 49, 10, "Declicking");
    volumeRamps_ = w.CheckBox(133, 119, 89, 10, "Smooth Volume Ramps");
    Fl_Button* credits = w.PushButton(303, 133, 41, 14, "Credits");
    Fl_Button* quit = w.PushButton(356, 133, 41, 14, "Quit");

    // FLTK takes plain function pointers, so the lambdas capture nothing and get their object as
    // the user-data argument.
    execute_->callback([](Fl_Widget*, void* self) { static_cast<ConfigDialog*>(self)->Execute(); }, this);
    credits->callback(
        [](Fl_Widget*, void* self) { RunCreditsDialog(static_cast<ConfigDialog*>(self)->log_); }, this);
    quit->callback([](Fl_Widget*, void* window) { static_cast<DialogWindow*>(window)->EndDialog(kQuit); },
                   window_);
    // Escape and the close box.
    window_->callback([](Fl_Widget* window, void*) { static_cast<DialogWindow*>(window)->EndDialog(kQuit); });

    // The lists are filled through the log's scratch text, entry by entry.
    for (const ResolutionEntry& entry : kResolutions) {
        // FLTK copies the label. A "/" in it would start a submenu and shift the indices, which
        // must match kResolutions: entry 11 is "800 x 600 x 32 bpp".
        std::snprintf(log_->text, sizeof log_->text, "%s", entry.text);
        resolution_->add(log_->text, 0, nullptr, nullptr, 0);
    }
    for (const char* rate : kMixRateTexts) {
        std::snprintf(log_->text, sizeof log_->text, "%s", rate);
        mixRate_->add(log_->text, 0, nullptr, nullptr, 0);
    }
    // The "Desktop" entry follows once the window has its place (AddDesktopEntry).
    // The window keeps the shown settings fixed; they are saved back as they are.
    fullscreen_->deactivate();
    cinemascope_->deactivate();
}

// A negative index leaves the list as it is. A stored interpolation of, say, 7 arrives with all
// three flags false, so no radio button is checked.
void ConfigDialog::ShowState(const ConfigDialogState& state) {
    if (state.resolution >= 0)
        resolution_->value(state.resolution);
    fullscreen_->value(state.fullscreen ? 1 : 0);
    cinemascope_->value(state.cinemascope ? 1 : 0);
    if (state.mixRate >= 0)
        mixRate_->value(state.mixRate);
    noInterpolation_->value(state.noInterpolation ? 1 : 0);
    linearInterpolation_->value(state.linearInterpolation ? 1 : 0);
    splineInterpolation_->value(state.splineInterpolation ? 1 : 0);
    mix16Bit_->value(state.mix16Bit ? 1 : 0);
    stereo_->value(state.stereo ? 1 : 0);
    declicking_->value(state.declicking ? 1 : 0);
    volumeRamps_->value(state.volumeRamps ? 1 : 0);
}

// The screen that holds most of the dialog, in desktop coordinates.
DisplayRect ConfigDialog::DialogScreen() const {
    DisplayRect screen;
    const int number = Fl::screen_num(window_->x(), window_->y(), window_->w(), window_->h());
    Fl::screen_xywh(screen.x, screen.y, screen.width, screen.height, number);
    return screen;
}

// Must run after Build has added the 14 listed sizes, so that this entry gets index 14,
// kDesktopResolution.
void ConfigDialog::AddDesktopEntry() {
    screen_ = DialogScreen();
    std::snprintf(log_->text, sizeof log_->text, kDesktopEntryFormat, screen_.width, screen_.height);
    resolution_->add(log_->text, 0, nullptr, nullptr, 0);
}

ConfigDialogState ConfigDialog::ReadState() const {
    ConfigDialogState state;
    state.screen = DialogScreen(); // where the dialog is now, should it have been moved
    state.resolution = resolution_->value();
    state.fullscreen = fullscreen_->value() != 0;
    state.cinemascope = cinemascope_->value() != 0;
    state.mixRate = mixRate_->value();
    state.noInterpolation = noInterpolation_->value() != 0;
    state.linearInterpolation = linearInterpolation_->value() != 0;
    state.splineInterpolation = splineInterpolation_->value() != 0;
    state.mix16Bit = mix16Bit_->value() != 0;
    state.stereo = stereo_->value() != 0;
    state.declicking = declicking_->value() != 0;
    state.volumeRamps = volumeRamps_->value() != 0;
    return state;
}

// The configuration is filled before the file is written, so a failed save still ends the dialog
// with kRun.
void ConfigDialog::Execute() {
    ExecuteConfiguration(log_, ReadState(), configuration);
    // This only hides the window, which ends the loop in RunModal. Deletion waits for Run, since
    // the button's callback is still executing here.
    window_->EndDialog(kRun);
}

// The order matters: the window needs its position before its screen can be measured, and the
// "Desktop" entry must exist before ShowState can select a stored index 14.
int ConfigDialog::Run() {
    Build();
    window_->CentreOnDesktop();
    AddDesktopEntry();
    ShowState(LoadDialogState(log_));
    // RunModal starts its result at 0, equal to kRun, so every way of quitting has to pass kQuit
    // to EndDialog. A termination request does so through the window's callback.
    const int result = window_->RunModal(execute_);
    delete window_;
    window_ = nullptr;
    return result;
}

} // namespace

int RunConfigurationDialog(Log* log) {
    ConfigDialog dialog(log);
    return dialog.Run();
}
