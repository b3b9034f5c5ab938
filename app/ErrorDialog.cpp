// The initialisation-error dialog's layout (in dialog units) and its two buttons.
#include "app/ErrorDialog.h"

#include "app/DialogKit.h"
#include "app/EmbeddedResources.h"
#include "app/Log.h"
#include "app/ShellState.h"

namespace {

void Close(Fl_Widget*, void* window) {
    static_cast<DialogWindow*>(window)->EndDialog(1);
}

void ShowLogAndClose(Fl_Widget*, void* window) {
    shell.showLogOnExit = 1;
    static_cast<DialogWindow*>(window)->EndDialog(1);
}

} // namespace

void RunInitializationErrorDialog(Log* log) {
    DialogWindow window(192, 94, "Vemtra ERROR");
    window.Bitmap(7, 7, kErrorBitmap105);
    window.StaticText(81, 7, 104, 58,
                      "Initialization Error !!!\n\nSomething went wrong...\nIt seems like there are missing\n"
                      "some Resource Files...\n\nCheck \"VemtraLog.txt\"");
    Fl_Button* ok = window.DefaultPushButton(135, 72, 50, 14, "OK");
    Fl_Button* showLog = window.PushButton(81, 72, 50, 14, "Show Log");
    ok->callback(Close, &window);
    showLog->callback(ShowLogAndClose, &window);
    window.callback(Close, &window); // Escape and the close box
    if (!log || !log->enabled)
        showLog->deactivate();

    window.CentreOnDesktop();
    window.RunModal(ok);
}
