// FuzzScratch: one directory per fuzzing process, so parallel jobs never share files.
#include "tests/fuzz/FuzzScratch.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Empty until the directory has been made and entered, which is how later calls know there is
// nothing left to do.
std::string scratch;

void RemoveScratch() {
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
}

} // namespace

void EnterFuzzScratch() {
    if (!scratch.empty())
        return;
    std::string pattern =
        (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/vemtra-fuzz-XXXXXX");
    // mkdtemp replaces the X's in the pattern itself, so afterwards it holds the real directory
    // name.
    if (!mkdtemp(pattern.data()) || chdir(pattern.c_str()) != 0) {
        std::perror("vemtra fuzz scratch");
        std::abort();
    }
    scratch = pattern;
    std::atexit(RemoveScratch);
}

void WriteFuzzFile(const char* name, const uint8_t* data, size_t size) {
    FILE* file = std::fopen(name, "wb");
    // An empty input still leaves an empty file. The result of fclose counts too, because buffered
    // bytes may fail to reach the file only then.
    if (!file || (size && std::fwrite(data, 1, size, file) != size) || std::fclose(file) != 0) {
        std::perror(name);
        std::abort();
    }
}
