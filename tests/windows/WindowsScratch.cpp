// Scratch folders of the Windows tests, on std::filesystem's wide-character paths.
#include "tests/windows/WindowsScratch.h"

#include <windows.h>

#include <fstream>
#include <iterator>

#include "platform/WideText.h"

namespace fs = std::filesystem;

void WindowsScratchTest::SetUp() {
    previous_ = fs::current_path();
    const fs::path base = fs::temp_directory_path();
    // The loop ends at the first folder made, or after 1000 names that differ in their last
    // number.
    for (unsigned attempt = 0; path_.empty() && attempt < 1000; ++attempt) {
        const fs::path candidate = base / (L"vemtra-test-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                                           std::to_wstring(GetTickCount()) + L"-" + std::to_wstring(attempt));
        // CreateDirectoryW fails when the name is taken, so success means the folder is new and
        // empty.
        if (CreateDirectoryW(candidate.c_str(), nullptr))
            path_ = candidate;
    }
    ASSERT_FALSE(path_.empty()) << "no scratch folder could be made";
    fs::current_path(path_);
    folder = Utf8FromWide(path_.wstring());
}

void WindowsScratchTest::TearDown() {
    // Windows does not delete a process's current directory, so the test leaves the folder before
    // removing it.
    fs::current_path(previous_);
    std::error_code ignored;
    // With an error code, a file that cannot be deleted does not throw out of TearDown.
    fs::remove_all(path_, ignored);
}

// A file that cannot be opened gives an empty vector, just as an empty file does.
std::vector<unsigned char> FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
