// OpenWithDesktop on the shell's "open" verb: the file's own program, not waited for.
#include "platform/ShellOpen.h"

#include <windows.h>

#include <shellapi.h>

#include "platform/FileSystem.h"
#include "platform/WideText.h"

void OpenWithDesktop(const char* path) {
    const std::wstring file = WideFromUtf8(NativePath(path));
    if (file.empty())
        return;
    ShellExecuteW(nullptr, L"open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}
