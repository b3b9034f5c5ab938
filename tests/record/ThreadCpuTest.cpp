// The recorder's split of CPU time by thread name: a busy thread of a given name is
// counted under its name's prefix and not under another. The thread works until its own
// clock shows a fixed amount of CPU time, so the figure does not depend on how busy the
// machine is, only on the kernel's accounting.
#include <gtest/gtest.h>
#include <pthread.h>
#include <time.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "ThreadCpu.h"

namespace {

constexpr double kBusySeconds = 0.3;
// /proc counts in clock ticks (10 ms): a few of them either way.
constexpr double kTickSlack = 0.05;

double OwnCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
}

TEST(ThreadCpu, CountsTheBusyThreadsOfAPrefixOnly) {
    const double before = ThreadsCpuSeconds("busy-probe");
    std::atomic<bool> done{false};
    std::atomic<bool> measured{false};
    std::atomic<double> used{0.0};
    std::thread busy([&] {
        pthread_setname_np(pthread_self(), "busy-probe-1");
        volatile unsigned sink = 0;
        while (OwnCpuSeconds() < kBusySeconds)
            sink = sink + 1;
        used = OwnCpuSeconds();
        done = true;
        // Alive (and idle) until it has been counted: /proc lists only live threads.
        while (!measured)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    while (!done)
        std::this_thread::yield();
    const double counted = ThreadsCpuSeconds("busy-probe");
    const double others = ThreadsCpuSeconds("no-such-thread");
    measured = true;
    busy.join();
    EXPECT_EQ(before, 0.0);
    EXPECT_NEAR(counted, used.load(), kTickSlack) << "the busy thread's time as its own clock saw it";
    EXPECT_EQ(others, 0.0);
}

} // namespace
