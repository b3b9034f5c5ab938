// The dialogs themselves, run on a real X display (the test's own Xvfb when no display
// is given): keys and buttons end them with the right result, "Quit" leaves the
// settings and the file alone, the controls show what the file holds, the credits
// jingle stops when the credits close, and "Show Log" follows the log.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ConfigDialog.h"
#include "app/Configuration.h"
#include "app/CreditsDialog.h"
#include "app/ErrorDialog.h"
#include "app/Log.h"
#include "app/PictureArea.h"
#include "app/ShellState.h"
#include "platform/MessageBox.h"
#include "platform/SoundPlayer.h"
#include "platform/ToolkitOptions.h"
#include "tests/support/LinesInOrder.h"
#include "tests/support/TestSupport.h"
#include "tools/common/XvfbServer.h"

namespace {

// Uses the display in DISPLAY, or starts a private Xvfb for the whole test program.
class XDisplay {
  public:
    // The function-local static is built on the first call and lives until the program exits, so a
    // started server serves all later tests and the environment is looked at just once.
    static bool Available() {
        static XDisplay display;
        return display.ready_;
    }

  private:
    XDisplay() {
        // The toolkit's options as the demo sets them: no preference file is touched.
        SetToolkitOptions();
        // An empty DISPLAY counts as not set. A given one is taken at its word: no connection is
        // tried here.
        if (const char* given = std::getenv("DISPLAY"); given && *given) {
            ready_ = true;
            return;
        }
        server_ = std::make_unique<XvfbServer>();
        if (server_->running()) {
            // The toolkit reads DISPLAY when it first opens the display, so the variable has to be
            // in place before a test creates a window.
            setenv("DISPLAY", server_->display().c_str(), 1);
            ready_ = true;
        }
    }
    std::unique_ptr<XvfbServer> server_;
    // Stays false when no display is given and the private server does not run; the fixtures then
    // skip their tests.
    bool ready_ = false;
};

// Steps run one after another from the dialog's own event loop.
class DialogScript {
  public:
    explicit DialogScript(std::vector<std::function<void()>> steps) : steps_(std::move(steps)) {
        Fl::add_timeout(0.15, Next, this);
    }
    // Drops a step still pending when the dialog ended early; otherwise it would fire in the next
    // dialog's loop with a dangling pointer.
    ~DialogScript() { Fl::remove_timeout(Next, this); }

  private:
    static void Next(void* data) {
        auto* self = static_cast<DialogScript*>(data);
        if (self->step_ >= self->steps_.size())
            return;
        // The index moves on before the step runs. The next timer is set after the step returns,
        // so steps do not overlap: two steps run at about 0.15 and 0.25 seconds, and no timer is
        // left after the last.
        self->steps_[self->step_++]();
        if (self->step_ < self->steps_.size())
            Fl::repeat_timeout(0.1, Next, data);
    }
    std::vector<std::function<void()>> steps_;
    size_t step_ = 0;
};

// Gives null when no window is shown, which the message box test uses to see that the box is gone.
Fl_Window* TopWindow() {
    return Fl::first_window();
}

// Hands the key straight to the toolkit's dispatcher without passing through the X server, so
// neither keyboard focus nor a window manager is needed.
void PressKey(int key) {
    Fl_Window* window = TopWindow();
    // A failed ASSERT returns from this helper alone; the step that called it carries on.
    ASSERT_NE(window, nullptr);
    // Static because the toolkit keeps just the pointer in e_text, which would otherwise dangle
    // after the return.
    static char text[2] = {};
    text[0] = key == FL_Escape ? 27 : key == FL_Enter ? '\r' : 0;
    Fl::e_keysym = key;
    Fl::e_text = text;
    Fl::e_length = 1;
    Fl::e_state = 0;
    Fl::handle(FL_KEYBOARD, window);
}

// Looks at direct children of the window only, not inside nested groups, and takes the first whose
// label matches exactly.
Fl_Widget* FindControl(const char* text) {
    Fl_Window* window = TopWindow();
    if (!window)
        return nullptr;
    for (int i = 0; i < window->children(); ++i) {
        Fl_Widget* child = window->child(i);
        if (child->label() && std::strcmp(child->label(), text) == 0)
            return child;
    }
    return nullptr;
}

void Click(const char* text) {
    Fl_Widget* control = FindControl(text);
    ASSERT_NE(control, nullptr) << text;
    // Runs the callback directly, with no mouse event. This works on a disabled control too, so
    // whether a button is active has to be checked separately through active().
    control->do_callback();
}

class DialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The skip returns from SetUp at once and the test body does not run, but TearDown still
        // does.
        if (!XDisplay::Available())
            GTEST_SKIP() << "no X display and no Xvfb";
        log.version = "v" VEMTRA_VERSION;
        // The configuration and the shell state are globals shared by all tests, so each test
        // starts from fresh values and TearDown leaves none behind.
        configuration = Configuration();
        shell.showLogOnExit = 0;
    }
    void TearDown() override { configuration = Configuration(); }
    ScratchDirectory dir;
    Log log;
};

// The dialog returns 1 for each way of quitting and 0 for "Execute".
TEST_F(DialogTest, EscapeTheCloseBoxAndQuitLeaveSettingsAndFileAlone) {
    const std::vector<unsigned char> stored = {3, 0, 1, 2, 2, 0, 1, 0, 1, 'V', 'e', 'm', 't', 'r', 'a'};
    const std::vector<std::function<void()>> ways = {
        [] { PressKey(FL_Escape); },
        [] { TopWindow()->do_callback(); },
        [] { Click("Quit"); },
    };
    for (size_t i = 0; i < ways.size(); ++i) {
        SCOPED_TRACE(i);
        WriteFileBytes("Vemtra.cfg", stored);
        // A marker that differs from both the 640 this file would give and the 800 of the
        // defaults, so any write to the settings shows up.
        configuration.width = 123;
        DialogScript script({ways[i]});
        EXPECT_EQ(RunConfigurationDialog(&log), 1);
        EXPECT_EQ(configuration.width, 123);
        // The file holds 2 here; 0 is what the fresh Configuration from SetUp has, so loading the
        // file into the controls must not reach the settings.
        EXPECT_EQ(configuration.mixRate, 0);
        EXPECT_EQ(ReadFileBytes("Vemtra.cfg"), stored);
    }
    ::unlink("Vemtra.cfg");
    DialogScript script({[] { PressKey(FL_Escape); }});
    EXPECT_EQ(RunConfigurationDialog(&log), 1);
    struct stat info;
    EXPECT_NE(stat("Vemtra.cfg", &info), 0) << "Quit must not create the file";
    // Only the load was logged: no save line after Quit.
    const std::vector<std::string> lines = ReadLogLines();
    EXPECT_TRUE(LinesInOrder(lines, {"CNFG: Try to Load 'Vemtra.cfg'", "CNFG: Failed to Load 'Vemtra.cfg'",
                                     "      Using Defaults..."}));
    // "Save" occurs in the attempt line as well as in the result line, so one search rules out
    // both.
    for (const std::string& line : lines)
        EXPECT_EQ(line.find("Save"), std::string::npos) << line;
}

// No control is touched before Return, so the values travel from file to controls to configuration
// and back to the file, and the same 15 bytes must come out.
TEST_F(DialogTest, ReturnExecutesWithTheControlsTheFileSet) {
    WriteFileBytes("Vemtra.cfg", {3, 0, 1, 2, 2, 0, 1, 0, 1, 'V', 'e', 'm', 't', 'r', 'a'});
    DialogScript script({[] { PressKey(FL_Enter); }});
    EXPECT_EQ(RunConfigurationDialog(&log), 0);
    EXPECT_EQ(configuration.width, 640);
    EXPECT_EQ(configuration.height, 480);
    EXPECT_EQ(configuration.bpp, 16);
    EXPECT_FALSE(configuration.fullscreen);
    EXPECT_TRUE(configuration.cinemascope);
    EXPECT_EQ(configuration.mixRate, 2);
    EXPECT_EQ(configuration.interpolation, 2);
    EXPECT_FALSE(configuration.mix16Bit);
    EXPECT_TRUE(configuration.stereo);
    EXPECT_FALSE(configuration.declicking);
    EXPECT_TRUE(configuration.volumeRamps);
    EXPECT_EQ(ReadFileBytes("Vemtra.cfg"),
              (std::vector<unsigned char>{3, 0, 1, 2, 2, 0, 1, 0, 1, 'V', 'e', 'm', 't', 'r', 'a'}));
    EXPECT_EQ(ReadLogLines(), (std::vector<std::string>{
                                  "CNFG: Try to Load 'Vemtra.cfg'", "CNFG: Success to Load 'Vemtra.cfg'",
                                  "CNFG: Try to Save 'Vemtra.cfg'", "CNFG: Success to Save 'Vemtra.cfg'"}));
}

TEST_F(DialogTest, TheFixedBoxesAreDisabledAndAnUnknownInterpolationChecksNoButton) {
    WriteFileBytes("Vemtra.cfg", {200, 1, 0, 9, 3, 1, 1, 1, 1});
    // These start as the opposite of what is expected, so a step that did not run fails the test
    // instead of passing it.
    bool fullscreenActive = true, cinemascopeActive = true, anyRadioChecked = true;
    DialogScript script({[&] {
        fullscreenActive = FindControl("Fullscreen")->active();
        cinemascopeActive = FindControl("Cinemascope")->active();
        anyRadioChecked = false;
        for (const char* name : {"No Interpolation", "Linear Interpolation", "Spline Interpolation"})
            anyRadioChecked |= static_cast<Fl_Round_Button*>(FindControl(name))->value() != 0;
        // Comes last, since it ends the dialog and the controls can be read only while it is open.
        PressKey(FL_Enter);
    }});
    // The file's interpolation 3 matches none of the three buttons. With none checked, "Execute"
    // leaves this preset 2 standing, and 2 is also what gets saved.
    configuration.interpolation = 2;
    EXPECT_EQ(RunConfigurationDialog(&log), 0);
    EXPECT_FALSE(fullscreenActive);
    EXPECT_FALSE(cinemascopeActive);
    EXPECT_FALSE(anyRadioChecked);
    EXPECT_EQ(configuration.interpolation, 2);
    EXPECT_EQ(configuration.width, 800); // the damaged indices fall back to the defaults
    EXPECT_EQ(configuration.mixRate, 4);
    // Index 200 became 11, the "800 x 600 x 32 bpp" entry, and 9 became 4. The nine-byte input is
    // written back with the name appended.
    EXPECT_EQ(ReadFileBytes("Vemtra.cfg"),
              (std::vector<unsigned char>{11, 1, 0, 4, 2, 1, 1, 1, 1, 'V', 'e', 'm', 't', 'r', 'a'}));
}

// The resolution list: the 14 listed sizes unchanged, then "Desktop (W x H)" with the
// size of the screen the dialog is on; a file holding 14 selects it, and "Execute"
// gives the screen's 4:3 picture area (1280 x 960 on the test's own 1280 x 1024 screen).
TEST_F(DialogTest, TheResolutionListEndsWithTheDesktopOfTheDialogsScreen) {
    WriteFileBytes("Vemtra.cfg", {14, 1, 0, 4, 1, 1, 1, 1, 1, 'V', 'e', 'm', 't', 'r', 'a'});
    std::vector<std::string> entries;
    int widest = 0, boxRoom = 0;
    int selected = -1;
    int screenX = 0, screenY = 0, screenW = 0, screenH = 0;
    DialogScript script({[&] {
        Fl_Window* window = TopWindow();
        // Asks for the screen under the window's own rectangle, because with several monitors the
        // dialog need not be on the first.
        Fl::screen_xywh(screenX, screenY, screenW, screenH,
                        Fl::screen_num(window->x(), window->y(), window->w(), window->h()));
        for (int i = 0; i < window->children(); ++i) {
            if (auto* list = dynamic_cast<Fl_Choice*>(window->child(i))) {
                // The closed box shows its text left of the arrow (at most 20 pixels wide),
                // 3 pixels in from the frame.
                const int arrow = std::min(20, list->h() - 2 * Fl::box_dy(list->box()));
                // For example, a list 200 wide and 24 high with a 2-pixel frame has an arrow of
                // min(20, 20) = 20, which leaves 200 - 20 - 4 - 3 = 173 pixels for text.
                const int room = list->w() - arrow - 2 * Fl::box_dx(list->box()) - 3;
                // fl_width measures in the current font, so the list's own font must be selected
                // first.
                fl_font(list->textfont(), list->textsize());
                for (int e = 0; e < list->size() - 1; ++e) { // the menu ends with a terminator
                    entries.push_back(list->text(e) ? list->text(e) : "");
                    widest = std::max(widest, static_cast<int>(fl_width(entries.back().c_str())));
                }
                boxRoom = room;
                selected = list->value();
                break; // the resolution list comes first
            }
        }
        PressKey(FL_Enter);
    }});
    EXPECT_EQ(RunConfigurationDialog(&log), 0);
    ASSERT_EQ(entries.size(), 15u);
    EXPECT_EQ(entries[0], "320 x 240 x 16 bpp");
    EXPECT_EQ(entries[6], "1280 x 1024 x 16 bpp");
    EXPECT_EQ(entries[11], "800 x 600 x 32 bpp");
    EXPECT_EQ(entries[13], "1280 x 1024 x 32 bpp");
    ASSERT_GT(screenW, 0);
    EXPECT_EQ(entries[14], "Desktop (" + std::to_string(screenW) + " x " + std::to_string(screenH) + ")");
    EXPECT_EQ(selected, 14);
    EXPECT_LE(widest, boxRoom) << "every entry shows whole in the closed box";

    // On a display of another size the dialog is compared with this function's result; the fixed
    // numbers below check the function itself where the screen is known.
    const PictureArea area = FitPictureArea(screenW, screenH);
    if (screenW == 1280 && screenH == 1024) { // the test's own screen
        EXPECT_EQ(area.width, 1280);
        EXPECT_EQ(area.height, 960);
    }
    EXPECT_TRUE(configuration.desktop);
    EXPECT_TRUE(configuration.fullscreen);
    EXPECT_EQ(configuration.width, area.width);
    EXPECT_EQ(configuration.height, area.height);
    EXPECT_EQ(configuration.bpp, 32);
    EXPECT_EQ(configuration.screen.x, screenX);
    EXPECT_EQ(configuration.screen.y, screenY);
    EXPECT_EQ(configuration.screen.width, screenW);
    EXPECT_EQ(configuration.screen.height, screenH);
    EXPECT_EQ(ReadFileBytes("Vemtra.cfg"),
              (std::vector<unsigned char>{14, 1, 0, 4, 1, 1, 1, 1, 1, 'V', 'e', 'm', 't', 'r', 'a'}));
}

TEST_F(DialogTest, TheCreditsJingleStopsWhenTheCreditsClose) {
    // Must be set before the dialog opens the audio device, as SDL picks its driver at that point.
    setenv("SDL_AUDIODRIVER", "dummy", 1); // a device that exists everywhere
    const std::vector<std::function<void()>> ways = {
        [] { Click("Thanx"); },
        [] { PressKey(FL_Escape); },
        [] { TopWindow()->do_callback(); },
    };
    for (size_t i = 0; i < ways.size(); ++i) {
        SCOPED_TRACE(i);
        bool playingWhileOpen = false;
        std::string caption;
        DialogScript script({[&] {
            playingWhileOpen = EmbeddedSoundPlayer().IsOpen();
            // Copied into a string because the window and its label may be gone once the dialog
            // returns.
            caption = TopWindow()->label();
            ways[i]();
        }});
        RunCreditsDialog(&log);
        EXPECT_TRUE(playingWhileOpen);
        EXPECT_EQ(caption, "Vemtra v" VEMTRA_VERSION " Credits");
        EXPECT_FALSE(EmbeddedSoundPlayer().IsOpen());
    }
    // The environment belongs to the whole process, so later tests would inherit the dummy driver.
    unsetenv("SDL_AUDIODRIVER");
}

TEST_F(DialogTest, ShowLogAsksForTheLogOnlyWhenLoggingIsOn) {
    {
        DialogScript script({[] { Click("Show Log"); }});
        RunInitializationErrorDialog(&log);
        EXPECT_EQ(shell.showLogOnExit, 1);
    }
    // The click above left this at 1; without the reset the loop could not tell whether a key had
    // set it.
    shell.showLogOnExit = 0;
    for (int key : {FL_Enter, FL_Escape}) {
        DialogScript script({[key] { PressKey(key); }});
        RunInitializationErrorDialog(&log);
        EXPECT_EQ(shell.showLogOnExit, 0);
    }
    log.enabled = false;
    bool showLogActive = true;
    DialogScript script({[&] {
        showLogActive = FindControl("Show Log")->active();
        PressKey(FL_Enter);
    }});
    RunInitializationErrorDialog(&log);
    EXPECT_FALSE(showLogActive);
    EXPECT_EQ(shell.showLogOnExit, 0);
}

// The message box: its caption, text and single "OK" button, modal and centred on the
// screen; Return, Escape, "OK" and the close box end it, and it is off the screen once
// the call returns.
struct BoxCase {
    const char* caption;
    const char* text;
    MessageBoxIcon icon;
    // Run as the script's second step, after the first has recorded the box's state.
    std::function<void()> close;
};

// Needs no log or configuration: the message box works from its arguments alone.
class MessageBoxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!XDisplay::Available())
            GTEST_SKIP() << "no X display and no Xvfb";
    }
};

TEST_F(MessageBoxTest, ShowsItsTextsModallyInTheMiddleAndEveryWayClosesIt) {
    const BoxCase cases[] = {
        {"Logging Error", "Can\u00b4t create 'VemtraLog.txt'", MessageBoxIcon::Error,
         [] { PressKey(FL_Enter); }},
        {"Error", "Mode Switch Failed.\nRunning In Windowed Mode.", MessageBoxIcon::Warning,
         [] { PressKey(FL_Escape); }},
        {"Error", "Error Creating OpenGL Window", MessageBoxIcon::Warning, [] { Click("OK"); }},
        {"Note", "Information", MessageBoxIcon::Information, [] { TopWindow()->do_callback(); }},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.text);
        std::string caption, text;
        // The centres start at -1, so they cannot pass by accident if the recording step fails.
        int buttons = 0, screenW = 0, screenH = 0, centreX = -1, centreY = -1;
        bool modal = false, visible = false;
        DialogScript script({
            [&] {
                Fl_Window* box = TopWindow();
                ASSERT_NE(box, nullptr);
                caption = box->label() ? box->label() : "";
                modal = box->modal();
                visible = box->visible();
                int x = 0, y = 0;
                Fl::screen_xywh(x, y, screenW, screenH, 0);
                centreX = box->x() + box->w() / 2;
                centreY = box->y() + box->h() / 2;
                // Sorts the children by label: "OK" is counted, and the last other non-empty label
                // is taken as the message text.
                for (int i = 0; i < box->children(); ++i) {
                    Fl_Widget* child = box->child(i);
                    if (child->label() && std::strcmp(child->label(), "OK") == 0)
                        ++buttons;
                    else if (child->label() && *child->label())
                        text = child->label();
                }
            },
            c.close,
        });
        ShowMessageBox(c.caption, c.text, c.icon);
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(buttons, 1);
        EXPECT_TRUE(modal);
        EXPECT_TRUE(visible);
        // The tolerance covers integer halving: a box 301 wide centred on 1280 sits at 979 / 2 =
        // 489, and 489 + 150 gives 639 rather than 640.
        EXPECT_NEAR(centreX, screenW / 2, 1);
        EXPECT_NEAR(centreY, screenH / 2, 1);
        EXPECT_EQ(Fl::first_window(), nullptr) << "the box is still there";
    }
}

// Without any display the caption and text go to standard error (in a child process,
// which forgets the display this program has opened).
TEST(MessageBoxWithoutDisplay, WritesCaptionAndTextToStandardError) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        // Descriptor 2 now leads into the pipe, so whatever the child writes to standard error
        // reaches the parent.
        dup2(fds[1], 2);
        unsetenv("DISPLAY");
        // Both steps are needed: an open fl_display would be used as it is, and with only the
        // pointer cleared the toolkit could connect again through DISPLAY.
        fl_display = nullptr;
        ShowMessageBox("Logging Error", "Can\u00b4t create 'VemtraLog.txt'", MessageBoxIcon::Error);
        // Unlike exit, this skips static destructors, including that of the display object the
        // child shares by copy with the parent, and does not flush output buffers inherited from
        // the fork.
        _exit(0);
    }
    // While the parent held its own write end, read would not report end of file and the loop
    // below would hang.
    close(fds[1]);
    std::string printed;
    char buffer[256];
    ssize_t got = 0;
    // One read may return only part of the text, so it is collected until end of file. Draining
    // before waitpid also keeps a child from blocking on a full pipe.
    while ((got = read(fds[0], buffer, sizeof buffer)) > 0)
        printed.append(buffer, static_cast<size_t>(got));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // WEXITSTATUS has meaning only after a normal exit, so a child killed by a signal fails at the
    // first condition.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(printed, "Logging Error: Can\u00b4t create 'VemtraLog.txt'\n");
}

} // namespace
