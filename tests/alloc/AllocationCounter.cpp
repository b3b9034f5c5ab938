// AllocationCounter: the replaced allocation functions, which pair malloc with free.
#include "tests/alloc/AllocationCounter.h"

#include <dlfcn.h>
#include <link.h>
#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <unordered_set>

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

// Fault injection and live tracking; both look only at the program's own allocations.
// They run while the software GL driver compiles shaders with many allocations of its
// own, so the caller is told by address ranges first and only a call from the C++
// library itself (a std::string member, say) takes the slower look up the stack.
struct Range {
    uintptr_t begin = 0, end = 0;
    bool Holds(const void* p) const {
        const uintptr_t a = reinterpret_cast<uintptr_t>(p);
        return a >= begin && a < end;
    }
};
Range programText, cxxLibraryText;

int FindTexts(dl_phdr_info* info, size_t, void*) {
    Range range{~uintptr_t{0}, 0};
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& header = info->dlpi_phdr[i];
        if (header.p_type != PT_LOAD || !(header.p_flags & PF_X))
            continue;
        range.begin = std::min<uintptr_t>(range.begin, info->dlpi_addr + header.p_vaddr);
        range.end = std::max<uintptr_t>(range.end, info->dlpi_addr + header.p_vaddr + header.p_memsz);
    }
    const char* name = info->dlpi_name ? info->dlpi_name : "";
    if (name[0] == '\0' && programText.end == 0)
        programText = range;
    else if (std::strstr(name, "libstdc++"))
        cxxLibraryText = range;
    return 0;
}

std::atomic<bool> watching{false};
AllocationFault fault;
std::atomic<long> throwingSeen{0};
std::thread::id watchedThread;
std::atomic<bool> tracking{false};
std::mutex liveLock;
std::unordered_set<void*>* live = nullptr;

bool ProgramCall(const void* caller) {
    if (programText.end == 0)
        dl_iterate_phdr(FindTexts, nullptr);
    if (programText.Holds(caller))
        return true;
    if (!cxxLibraryText.Holds(caller))
        return false;
    looking = true;
    const bool program = CalledByTheProgram();
    looking = false;
    return program;
}

// Whether a throwing allocation of `size` bytes on this thread is one the fault counts.
bool Watched(std::size_t size) {
    if (!watching.load())
        return false;
    const bool watchingThread = std::this_thread::get_id() == watchedThread;
    return watchingThread != fault.otherThreads && size >= fault.smallest && size <= fault.largest;
}

// Whether this allocation is the one to fail, and whether to track it.
void Inspect(const void* caller, std::size_t size, bool throwing, bool& fail, bool& track) {
    fail = track = false;
    const bool watched = throwing && Watched(size);
    if (looking || (!watched && !tracking.load()) || !ProgramCall(caller))
        return;
    if (watched && ++throwingSeen == fault.failing)
        fail = true;
    track = tracking.load();
}

void Remember(void* p) {
    looking = true;
    {
        std::lock_guard<std::mutex> lock(liveLock);
        if (live)
            live->insert(p);
    }
    looking = false;
}

void Forget(void* p) {
    if (!p || looking || !tracking.load())
        return;
    looking = true;
    {
        std::lock_guard<std::mutex> lock(liveLock);
        if (live)
            live->erase(p);
    }
    looking = false;
}

void* Allocate(std::size_t size, bool throwing, const void* caller) {
    Count();
    bool fail = false, track = false;
    Inspect(caller, size, throwing, fail, track);
    if (fail)
        throw std::bad_alloc();
    void* p = std::malloc(size ? size : 1);
    if (p && track)
        Remember(p);
    return p;
}

} // namespace

void WatchProgramAllocations(const AllocationFault& watched) {
    watchedThread = std::this_thread::get_id();
    throwingSeen = 0;
    fault = watched;
    watching = true;
}

long StopWatchingProgramAllocations() {
    watching = false; // the fault stays as it was: another thread may still be reading it
    return throwingSeen;
}

void StartTrackingLiveAllocations() {
    looking = true;
    {
        std::lock_guard<std::mutex> lock(liveLock);
        if (!live)
            live = new std::unordered_set<void*>;
        live->clear();
    }
    looking = false;
    tracking = true;
}

long StopTrackingLiveAllocations() {
    tracking = false;
    std::lock_guard<std::mutex> lock(liveLock);
    return live ? static_cast<long>(live->size()) : 0;
}

void StartCountingAllocations() {
    allocations = 0;
    counting = true;
}

long StopCountingAllocations() {
    counting = false;
    return allocations.load();
}

void* operator new(std::size_t size) {
    if (void* p = Allocate(size, true, __builtin_return_address(0)))
        return p;
    throw std::bad_alloc();
}
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new[](std::size_t size) {
    if (void* p = Allocate(size, true, __builtin_return_address(0)))
        return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size, false, __builtin_return_address(0));
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size, false, __builtin_return_address(0));
}
void operator delete(void* p) noexcept {
    Forget(p);
    std::free(p);
}
void operator delete[](void* p) noexcept {
    operator delete(p);
}
void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    operator delete(p);
}
