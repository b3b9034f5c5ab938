// The credits dialog's layout (in dialog units): banner, four credit columns, the
// disclaimer and "Thanx"; the jingle runs from opening to closing.
#include "app/CreditsDialog.h"

#include <cstdio>

#include "app/DialogKit.h"
#include "app/EmbeddedResources.h"
#include "app/Log.h"
#include "platform/SoundPlayer.h"

namespace {

struct CreditColumn {
    int x;
    const char* heading;
    const char* text;
};

// Each column runs from its heading to the next one (the last to the frame's edge).
const CreditColumn kColumns[] = {
    {13, "Programming:", "The Vemtra crew\nC++17, OpenGL 1.1\nwith GLU on Mesa\nSDL2 (libsdl.org)"},
    {128, "Graphics:",
     "The Vemtra crew\nPictures and meshes\nmade at build time,\nlettering with\nFreeType and DejaVu"},
    {230, "Sound System:", "libmpg123\n(mpg123 project)\nSDL2 audio output\nSoundtrack encoded\nwith LAME"},
    {338, "Miscanelous:", "libjpeg-turbo\nFLTK 1.3 dialogs\nThe Linux desktop\nYou, for watching"},
};
constexpr int kColumnEnds[] = {124, 226, 334, 405};

void StopJingleAndClose(Fl_Widget*, void* window) {
    EmbeddedSoundPlayer().Stop();
    static_cast<DialogWindow*>(window)->EndDialog(1);
}

} // namespace

void RunCreditsDialog(Log* log) {
    std::snprintf(log->text, sizeof log->text, "Vemtra %s Credits", log->version);
    DialogWindow window(414, 162, log->text);

    window.Bitmap(7, 7, kCreditsBanner112);
    window.GroupBox(7, 39, 400, 80, "Credits");
    for (size_t i = 0; i < sizeof kColumns / sizeof kColumns[0]; ++i) {
        const CreditColumn& column = kColumns[i];
        const int width = kColumnEnds[i] - column.x;
        window.StaticText(column.x, 53, width, 9, column.heading, TextAlign::Left, true);
        window.StaticText(column.x, 64, width, 52, column.text);
    }
    window.GroupBox(7, 123, 343, 32, "Disclaimer");
    window.StaticText(14, 137, 330, 10,
                      "Vemtra comes without any warranty. Watch it at your own risk and enjoy the show!");
    Fl_Button* thanx = window.DefaultPushButton(366, 134, 41, 14, "Thanx");
    thanx->callback(StopJingleAndClose, &window);
    window.callback(StopJingleAndClose, &window); // Escape and the close box

    window.CentreOnDesktop();
    EmbeddedSoundPlayer().Play(kCreditsSound113.data, kCreditsSound113.size);
    window.RunModal(thanx);
}
