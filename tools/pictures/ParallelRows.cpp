// Row-parallel loop of the picture generator (see ParallelRows.h). Threads take rows
// from a shared counter; each row is written by exactly one thread.
#include "ParallelRows.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

void ForEachRow(int height, const std::function<void(int y)>& row) {
    unsigned cores = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::atomic<int> next{0};
    auto work = [&] {
        for (int y = next++; y < height; y = next++)
            row(y);
    };
    std::vector<std::thread> helpers;
    for (unsigned i = 1; i < cores; ++i)
        helpers.emplace_back(work);
    work();
    for (std::thread& t : helpers)
        t.join();
}
