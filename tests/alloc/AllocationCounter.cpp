// AllocationCounter: the replaced allocation functions, which pair malloc with free.
#include "tests/alloc/AllocationCounter.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
thread_local bool looking = false;

// True when the allocation comes from this program's code: the first caller of the
// allocation functions that is not in the C++ standard library is in the executable,
// not in a shared library.
bool CalledByTheProgram() {
    static const std::string program = [] {
        Dl_info info;
        return dladdr(reinterpret_cast<const void*>(&StartCountingAllocations), &info) && info.dli_fname
                   ? std::string(info.dli_fname)
                   : std::string();
    }();
    void* frames[24];
    const int depth = backtrace(frames, 24);
    bool insideNew = false;
    for (int i = 0; i < depth; ++i) {
        Dl_info info;
        if (!dladdr(frames[i], &info))
            continue;
        const bool isNew = info.dli_sname && std::strncmp(info.dli_sname, "_Zn", 3) == 0;
        if (!insideNew || isNew) {
            insideNew = insideNew || isNew;
            continue; // this counter and the allocation functions themselves
        }
        if (info.dli_fname && std::strstr(info.dli_fname, "libstdc++"))
            continue;
        return info.dli_fname && program == info.dli_fname;
    }
    return true;
}

void Count() {
    if (!counting.load(std::memory_order_relaxed) || looking)
        return;
    looking = true;
    if (CalledByTheProgram())
        allocations.fetch_add(1, std::memory_order_relaxed);
    looking = false;
}

} // namespace

void StartCountingAllocations() {
    allocations = 0;
    counting = true;
}

long StopCountingAllocations() {
    counting = false;
    return allocations.load();
}

void* operator new(std::size_t size) {
    Count();
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    Count();
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return operator new(size, std::nothrow);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
