// Hardware report sources on Windows: the processor's registry key and the memory status.
#include "platform/HardwareInfo.h"

#include <windows.h>

#include <string>

#include "platform/TextBuffer.h"
#include "platform/WideText.h"

namespace {

// A text value under the first processor's key, or "".
std::string ProcessorValue(const wchar_t* name) {
    wchar_t value[256];
    DWORD size = sizeof value;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, L"Hardware\\Description\\System\\CentralProcessor\\0", name,
                     RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
        return "";
    return Utf8FromWide(value);
}

} // namespace

void ReadProcessorIdentifier(char* buffer, size_t size) {
    CopyIfFits(buffer, size, ProcessorValue(L"Identifier"));
}

void ReadProcessorVendor(char* buffer, size_t size) {
    CopyIfFits(buffer, size, ProcessorValue(L"VendorIdentifier"));
}

void ReadMemoryStatus(unsigned long long& totalBytes, int& loadPercent) {
    // The extended status counts in 64 bits: right above 4 GB.
    MEMORYSTATUSEX status = {};
    status.dwLength = sizeof status;
    totalBytes = 0;
    loadPercent = 0;
    if (!GlobalMemoryStatusEx(&status))
        return;
    totalBytes = status.ullTotalPhys;
    loadPercent = static_cast<int>(status.dwMemoryLoad);
}
