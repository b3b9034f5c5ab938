// The process's signals: flags written by the handlers, read by the program's one
// thread. Nothing but the flags is touched in a handler.
#include "platform/ProcessSignals.h"

#include <atomic>
#include <initializer_list>

#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#endif

namespace {

// Lock-free atomics: safe to write from a signal handler and from Windows' console thread.
std::atomic<bool> terminationRequested{false};
std::atomic<unsigned> resumeCount{0};
bool installed = false;

#ifdef _WIN32

BOOL WINAPI OnConsoleEvent(DWORD event) {
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        terminationRequested = true;
        return TRUE;
    default:
        return FALSE;
    }
}

void Install() {
    SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

#else

static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<unsigned>::is_always_lock_free,
              "the signal handlers write the flags");

void OnTerminationSignal(int) {
    terminationRequested = true;
}

void OnContinue(int) {
    resumeCount.fetch_add(1);
}

void Catch(int number, void (*handler)(int)) {
    struct sigaction current;
    // A program started with the signal ignored (nohup) keeps ignoring it.
    if (sigaction(number, nullptr, &current) != 0 || current.sa_handler == SIG_IGN)
        return;
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(number, &action, nullptr);
}

void Install() {
    for (int number : {SIGINT, SIGTERM, SIGHUP})
        Catch(number, OnTerminationSignal);
    Catch(SIGCONT, OnContinue);
}

#endif

} // namespace

void CatchProcessSignals() {
    if (installed)
        return;
    installed = true;
    Install();
}

bool TerminationRequested() {
    return terminationRequested.load();
}

unsigned ProcessResumeCount() {
    return resumeCount.load();
}

void RequestTermination() {
    terminationRequested = true;
}

void ForgetTerminationRequest() {
    terminationRequested = false;
}
