// Message boxes on SDL, which needs no initialised video subsystem for them.
#include "platform/MessageBox.h"

#include <SDL.h>

namespace {
MessageBoxSink messageBoxSink = nullptr;
}

void SetMessageBoxSink(MessageBoxSink sink) {
    messageBoxSink = sink;
}

void ShowMessageBox(const char* caption, const char* text, MessageBoxIcon icon) {
    if (messageBoxSink) {
        messageBoxSink(caption, text, icon);
        return;
    }
    Uint32 flags = SDL_MESSAGEBOX_INFORMATION;
    if (icon == MessageBoxIcon::Error)
        flags = SDL_MESSAGEBOX_ERROR;
    else if (icon == MessageBoxIcon::Warning)
        flags = SDL_MESSAGEBOX_WARNING;
    SDL_ShowSimpleMessageBox(flags, caption, text, nullptr);
}
