// RunVemtra: the whole program from the first log line to the last.
#include "app/shell/EntryPoint.h"

#include <GL/gl.h>

#include <new>

#include "app/Configuration.h"
#include "app/Dialogs.h"
#include "app/Log.h"
#include "app/ShellState.h"
#include "app/WindowGL.h"
#include "app/shell/ProgramVersion.h"
#include "platform/HardwareInfo.h"
#include "platform/MessageBox.h"
#include "platform/ShellOpen.h"
#include "runtime/Demo.h"
#include "runtime/Clock.h"
#include "runtime/FrameCheck.h"

namespace {

void LogConfiguration(Log* log) {
    const Configuration& c = configuration;
    log->Message("CNFG: Configuration Dialog returned Run");
    log->Message("CNFG: Specificatons of Configuration");
    log->Message("      W:%i, H:%i, BPP:%i, FS:%i, CS:%i, MIX:%i, IPO:%i, 16MIX:%i, STR:%i, DLK:%i, RMP:%i",
                 c.width, c.height, c.bpp, c.fullscreen ? 1 : 0, c.cinemascope ? 1 : 0, c.mixRate,
                 c.interpolation, c.mix16Bit ? 1 : 0, c.stereo ? 1 : 0, c.declicking ? 1 : 0,
                 c.volumeRamps ? 1 : 0);
}

// Runs frames while the queue is empty and the window visible, until the quit event;
// a hidden window waits for events a tenth of a second at a time.
void RunMessageLoop(WindowGL* window) {
    FrameCheck frameCheck;
    for (;;) {
        WindowEvent event;
        if (window->hWnd->PollEvent(event)) {
            if (event.kind == WindowEventKind::Quit)
                return;
            WindowProc(window, event);
        } else if (window->visible) {
            frameCheck.Begin();
            Update();
            Draw();
            frameCheck.End(shell.log, demoClock.demoTime);
            SwapSurfaceBuffers(window->hDC);
        } else {
            PlatformWindow::WaitEvent();
            UpdateHidden(); // the demo's end also comes to a minimised window
        }
    }
}

// One pass: window, report, start-up, loop or error dialog, shut-down.
void RunPass(WindowClassInfo* classInfo, WindowGL* window) {
    Log* log = shell.log;
    log->Message("MWND: Try to CreateWindowGL");
    window->fullscreen = shell.windowFullscreen;
    if (CreateWindowGL(window) != 1) {
        log->Message("MWND: Failed to CreateWindowGL");
        ShowMessageBox("Error", "Error Creating OpenGL Window", MessageBoxIcon::Warning);
        shell.keepRunning = 0;
        return;
    }
    log->Message("MWND: Success to CreateWindowGL");
    WriteHardwareReport();
    // The size the demo draws at: the picture area of the window it really got.
    const PictureArea area = DrawingArea(window);
    log->Message("MWND: Specifications of WindowGL\n      width = %i, height = %i, bpp = %i, fullscreen = %i",
                 area.width, area.height, configuration.bpp, window->fullscreen);
    log->Message("MWND: Try to Initialize");
    const Configuration& c = configuration;
    if (Initialize(classInfo, window, log, area.width, area.height, c.mixRate, c.interpolation, c.mix16Bit,
                   c.stereo, c.declicking, c.volumeRamps)) {
        log->Message("MWND: Success to Initialize");
        log->Message("MWND: Joining Loop");
        RunMessageLoop(window);
    } else if (StartupWasStopped()) {
        // An end request during loading: no error dialog, the run ends.
        log->Message("MWND: Initialize stopped by a Close Request");
        TerminateApplication(window);
    } else {
        log->Message("MWND: Failed to Initialize");
        // A machine out of memory is an error the caller sees; a missing picture is not.
        if (StartupRanOutOfMemory())
            shell.exitCode = kOutOfMemoryExitCode;
        DestroyWindowGL(window);
        PlayFailureSound();
        ChangeCursorCounter(true);
        RunErrorDialog();
        TerminateApplication(window);
    }
    DeInitialize();
    log->Message("MWND: DestroyWindowGL");
    DestroyWindowGL(window);
}

// Out of memory in a pass outside Initialize (the window, the hardware report, the
// error dialog): the window goes, and with it the run.
void EndPassOutOfMemory(WindowGL* window) {
    shell.log->Message("MWND: Out of Memory");
    DestroyWindowGL(window); // leaving fullscreen gives the desktop its mode back
    shell.exitCode = kOutOfMemoryExitCode;
    shell.keepRunning = 0;
}

} // namespace

void WriteHardwareReport() {
    Log* log = shell.log;
    char identifier[64];
    char vendor[64];
    log->Message("HDWR: Detecting CPU");
    ReadProcessorIdentifier(identifier, sizeof identifier);
    log->Message("      CPU    '%s'", identifier);
    ReadProcessorVendor(vendor, sizeof vendor);
    log->Message("      Vendor '%s'", vendor);

    log->Message("HDWR: Detecting Memory");
    unsigned long long totalBytes = 0;
    int loadPercent = 0;
    ReadMemoryStatus(totalBytes, loadPercent);
    log->Message("      Physical RAM %ld KB", static_cast<long>(totalBytes >> 10));
    log->Message("      Available    %ld%%", static_cast<long>(100 - loadPercent));

    log->Message("HDWR: Detecting Graphics Card");
    shell.renderer = glGetString(GL_RENDERER);
    shell.vendor = glGetString(GL_VENDOR);
    shell.version = glGetString(GL_VERSION);
    auto text = [](const unsigned char* s) { return s ? reinterpret_cast<const char*>(s) : ""; };
    log->Message("      Renderer '%s'", text(shell.renderer));
    log->Message("      Vendor   '%s'", text(shell.vendor));
    log->Message("      Version  '%s'", text(shell.version));
}

namespace {

int RunShell() {
    shell.log = new Log();
    Log* log = shell.log;
    log->enabled = true;
    log->version = kLogVersion;
    log->Start();

    log->Message("CNFG: Open Configuration Dialog");
    ChangeCursorCounter(true);
    if (RunConfigDialog() == 1) {
        log->Message("CNFG: Configuration Dialog returned Quit");
        log->End();
        return 0;
    }
    LogConfiguration(log);

    WindowClassInfo classInfo;
    classInfo.instance = nullptr;
    classInfo.className = "OpenGL";
    WindowGL window;
    window.classInfo = &classInfo;
    window.title = "Vemtra";
    window.width = configuration.width;
    window.height = configuration.height;
    window.bpp = configuration.bpp;
    window.fullscreen = configuration.fullscreen ? 1 : 0;
    window.desktop = configuration.desktop ? 1 : 0;
    window.screen = configuration.screen;

    log->Message("MWND: Try to RegisterWindowClass");
    if (!RegisterWindowClass(&classInfo)) {
        log->Message("MWND: Failed to RegisterWindowClass");
        ShowMessageBox("Error", "Failed to Registering Window Class!", MessageBoxIcon::Warning);
        return -1;
    }
    log->Message("MWND: Success to RegisterWindowClass");

    shell.keepRunning = 1;
    shell.exitCode = 0;
    shell.windowFullscreen = window.fullscreen;
    // One pass: every way out of it (the quit event, a failed window or start-up, no
    // memory) ends the run.
    try {
        RunPass(&classInfo, &window);
    } catch (const std::bad_alloc&) {
        EndPassOutOfMemory(&window);
    }

    log->Message("MWND: UnregisterWindowClass");
    UnregisterWindowClass(&classInfo);
    log->End();
    delete log;
    shell.log = nullptr;
    if (shell.showLogOnExit == 1)
        OpenWithDesktop(kLogFileName);
    return shell.exitCode;
}

} // namespace

// Running out of memory. Every allocation of the program throws std::bad_alloc when
// the machine has no memory left; nothing allocates with nothrow or tests for null.
// Before the first frame it is one failure with one exit code, kOutOfMemoryExitCode,
// wherever it happens:
//  - inside Initialize (the objects, the loaders, the catalogue's decoding thread):
//    code that has a failure line of its own for what it could not make writes it on
//    the way (a loader's "Failed to open", the snow's "Unable to Create pSnowBuffer"),
//    Initialize names the step ("MWND: Out of Memory while Creating '...'") and fails,
//    and RunPass ends the run as after any failed start-up (sound, error dialog,
//    DeInitialize);
//  - in a pass outside Initialize (the window, the hardware report, the error dialog):
//    "MWND: Out of Memory", the window destroyed, the run ended;
//  - before the passes (the log, the configuration dialog, the window class): the
//    same line, if the log exists, and the end.
// Once the frames run nothing allocates; the one allocation there, a screenshot's
// buffer, is a shot not taken when it cannot be had.
int RunVemtra() {
    try {
        return RunShell();
    } catch (const std::bad_alloc&) {
        if (shell.log) {
            shell.log->Message("MWND: Out of Memory");
            shell.log->End();
        }
        return kOutOfMemoryExitCode;
    }
}
