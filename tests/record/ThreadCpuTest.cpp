// The recorder's split of CPU time by thread name: a busy thread of a given name is
// counted under its name's prefix and not under another.
#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "ThreadCpu.h"

namespace {

TEST(ThreadCpu, CountsTheBusyThreadsOfAPrefixOnly) {
    const double before = ThreadsCpuSeconds("busy-probe");
    std::atomic<bool> named{false};
    std::thread busy([&] {
        pthread_setname_np(pthread_self(), "busy-probe-1");
        named = true;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        volatile unsigned sink = 0;
        while (std::chrono::steady_clock::now() < end)
            sink = sink + 1;
    });
    while (!named)
        std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    const double during = ThreadsCpuSeconds("busy-probe");
    const double others = ThreadsCpuSeconds("no-such-thread");
    busy.join();
    EXPECT_EQ(before, 0.0);
    EXPECT_GT(during, 0.1) << "the busy thread's time is not counted";
    EXPECT_LT(during, 1.0);
    EXPECT_EQ(others, 0.0);
}

} // namespace
