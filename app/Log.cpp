// Log: open-write-close per entry, with bounded formatting.
#include "app/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/MessageBox.h"
#include "platform/RunFolderFiles.h"

const char* const kLogFileName = "VemtraLog.txt";

Log::Log() : enabled(true) {}

void Log::Start() {
    if (!enabled)
        return;
    file = OpenRunFolderFile(kLogFileName, "w"); // a link or a FIFO in its place is refused
    if (!file) {
        enabled = false;
        ShowMessageBox("Logging Error",
                       "Can\xC2\xB4t Start Logging System !\n\nBe sure to start from Hard Disk\n"
                       "and remove Write-Protection from the Folder...",
                       MessageBoxIcon::Error);
        return;
    }
    file.Close();
    Message("Vemtra %s - Start Logging\n", version);
}

void Log::Message(const char* format, ...) {
    if (!enabled)
        return;
    file = OpenRunFolderFile(kLogFileName, "a");
    if (!file)
        return; // the entry is dropped
    char entry[1024];
    std::memset(entry, 0, sizeof entry);
    va_list args;
    va_start(args, format);
    std::vsnprintf(entry, sizeof entry, format, args); // cuts at 1023 characters
    va_end(args);
    std::fprintf(file.get(), "%s\n", entry);
    file.Close();
}

void Log::End() {
    if (enabled)
        Message("\nVemtra %s - End Logging", version);
}
