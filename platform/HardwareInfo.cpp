// Hardware report sources on Linux: /proc/cpuinfo, /proc/meminfo and sysinfo.
#include "platform/HardwareInfo.h"

#include <sys/sysinfo.h>
#include <sys/utsname.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/FileHandle.h"
#include "platform/TextBuffer.h"

namespace {

// The value of the first "key : value" line of a /proc file, or "".
std::string ProcValue(const char* file, const char* key) {
    const FileHandle in(std::fopen(file, "r"));
    if (!in)
        return "";
    char line[512];
    std::string value;
    const size_t keyLength = std::strlen(key);
    while (std::fgets(line, sizeof line, in.get())) {
        if (std::strncmp(line, key, keyLength) != 0)
            continue;
        // The key has matched only as a prefix so far. Looking up "model" also reaches the "model
        // name" line, where the next character after the blanks is 'n' and not ':', so that line
        // is passed over.
        const char* rest = line + keyLength;
        while (*rest == ' ' || *rest == '\t')
            ++rest;
        if (*rest != ':')
            continue;
        ++rest;
        while (*rest == ' ' || *rest == '\t')
            ++rest;
        value = rest;
        while (!value.empty() && (value.back() == '\n' || value.back() == ' '))
            value.pop_back();
        break;
    }
    return value;
}

} // namespace

void ReadProcessorIdentifier(char* buffer, size_t size) {
    const std::string vendor = ProcValue("/proc/cpuinfo", "vendor_id");
    const std::string family = ProcValue("/proc/cpuinfo", "cpu family");
    const std::string model = ProcValue("/proc/cpuinfo", "model");
    const std::string stepping = ProcValue("/proc/cpuinfo", "stepping");
    // The vendor may be missing, since it only selects the architecture name below; the three
    // numbers are all required.
    if (family.empty() || model.empty() || stepping.empty()) {
        CopyIfFits(buffer, size, "");
        return;
    }
    utsname machine = {};
    uname(&machine);
    std::string arch = machine.machine;
    // On x86_64 every vendor but AuthenticAMD, even an empty one, gives Intel64. Names such as
    // "i686" become "x86", and others stay as uname gave them.
    if (arch == "x86_64")
        arch = vendor == "AuthenticAMD" ? "AMD64" : "Intel64";
    else if (arch.size() == 4 && arch[0] == 'i' && arch.compare(2, 2, "86") == 0)
        arch = "x86";
    CopyIfFits(buffer, size, arch + " Family " + family + " Model " + model + " Stepping " + stepping);
}

void ReadProcessorVendor(char* buffer, size_t size) {
    CopyIfFits(buffer, size, ProcValue("/proc/cpuinfo", "vendor_id"));
}

void ReadMemoryStatus(unsigned long long& totalBytes, int& loadPercent) {
    struct sysinfo info = {};
    totalBytes = 0;
    loadPercent = 0;
    if (sysinfo(&info) != 0)
        return;
    // Widened before multiplying, so that the product does not overflow where unsigned long has 32
    // bits.
    totalBytes = static_cast<unsigned long long>(info.totalram) * info.mem_unit;
    unsigned long long availableBytes = static_cast<unsigned long long>(info.freeram) * info.mem_unit;
    // MemAvailable also counts cache the kernel can reclaim, which freeram leaves out; freeram
    // stands in when the line is absent. The value reads like "8000000 kB": strtoull stops at the
    // blank, and 1024 turns it into bytes.
    const std::string available = ProcValue("/proc/meminfo", "MemAvailable");
    if (!available.empty())
        availableBytes = std::strtoull(available.c_str(), nullptr, 10) * 1024ull;
    // The test prevents a division by zero and an unsigned wrap-around; the load then stays 0.
    // With 16 GB in total and 4 GB available, 12 * 100 / 16 gives 75.
    if (totalBytes > 0 && availableBytes <= totalBytes)
        loadPercent = static_cast<int>((totalBytes - availableBytes) * 100ull / totalBytes);
}
