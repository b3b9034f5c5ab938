// ThreadCpu: /proc/self/task/<tid>/comm names a thread, fields 14 and 15 of its stat
// line (after the name in parentheses) are its user and system time in clock ticks.
#include "ThreadCpu.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

const char* const kRasteriserThreadPrefix = "llvmpipe";

double ThreadsCpuSeconds(const char* prefix) {
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    if (ticksPerSecond <= 0)
        return 0.0;
    std::error_code error;
    std::filesystem::directory_iterator tasks("/proc/self/task", error);
    if (error)
        return 0.0;
    unsigned long long ticks = 0;
    for (const auto& task : tasks) {
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        if (name.compare(0, std::strlen(prefix), prefix) != 0)
            continue;
        std::string stat;
        std::getline(std::ifstream(task.path() / "stat"), stat);
        const size_t nameEnd = stat.rfind(')');
        if (nameEnd == std::string::npos)
            continue;
        // Fields after the name start with the third (state); utime is the 14th.
        std::istringstream fields(stat.substr(nameEnd + 1));
        std::string skipped;
        for (int field = 3; field < 14 && fields >> skipped; ++field) {
        }
        unsigned long long user = 0, system = 0;
        if (fields >> user >> system)
            ticks += user + system;
    }
    return static_cast<double>(ticks) / ticksPerSecond;
}
