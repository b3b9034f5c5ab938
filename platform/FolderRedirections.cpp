// Native paths and the redirected folders, the same on every system but for the
// separator.
#include "platform/FolderRedirections.h"

#include <utility>
#include <vector>

namespace {

#ifdef _WIN32
constexpr char kSeparator = '\\';
constexpr char kOtherSeparator = '/';
#else
constexpr char kSeparator = '/';
constexpr char kOtherSeparator = '\\';
#endif

// Folder prefixes (native) and where they lead; written at start-up only.
std::vector<std::pair<std::string, std::string>> redirections;

std::string WithNativeSeparators(const char* path) {
    std::string native(path ? path : "");
    for (char& c : native)
        if (c == kOtherSeparator)
            c = kSeparator;
    return native;
}

} // namespace

std::string NativePath(const char* path) {
    const std::string native = WithNativeSeparators(path);
    for (const auto& [from, to] : redirections)
        if (native.size() > from.size() && native.compare(0, from.size(), from) == 0 &&
            native[from.size()] == kSeparator)
            return to + native.substr(from.size());
    return native;
}

void RedirectFolder(const std::string& from, const std::string& to) {
    redirections.emplace_back(WithNativeSeparators(from.c_str()), to);
}

void ForgetRedirectedFolders() {
    redirections.clear();
}
