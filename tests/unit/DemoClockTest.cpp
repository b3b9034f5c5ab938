// The demo clock on its two time sources.
#include <gtest/gtest.h>

#include <csignal>

#include "platform/ProcessSignals.h"
#include "runtime/Clock.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(DemoClock, CounterGivesMillisecondsWithFractions) {
    SteppedClock clock;
    clock.SetMilliseconds(5000.0);
    StartClock();
    EXPECT_TRUE(demoClock.performanceTimer);
    EXPECT_EQ(demoClock.frequency, 1000000);
    EXPECT_FLOAT_EQ(demoClock.resolution, 1e-6f);
    EXPECT_NEAR(ReadClock(), 0.0, 1e-9);
    clock.AdvanceMilliseconds(16.5);
    EXPECT_NEAR(ReadClock(), 16.5, 1e-3);
    clock.AdvanceMilliseconds(87500.0);
    EXPECT_NEAR(ReadClock(), 87516.5, 0.01);
}

TEST(DemoClock, WithoutCounterRunsInWholeMilliseconds) {
    SteppedClock clock;
    clock.DisableCounter(true);
    clock.SetMilliseconds(100.0);
    StartClock();
    EXPECT_FALSE(demoClock.performanceTimer);
    EXPECT_EQ(demoClock.frequency, 1000);
    EXPECT_FLOAT_EQ(demoClock.resolution, 0.001f);
    clock.AdvanceMilliseconds(16.7);
    EXPECT_NEAR(ReadClock(), 16.0, 1e-4);
    clock.AdvanceMilliseconds(1000.0);
    EXPECT_NEAR(ReadClock(), 1016.0, 1e-3);
}

// A process stopped (SIGSTOP) and continued: the music's device stood still with it, so
// the time between the last reading before the stop and the first after it does not
// count. The clock runs on from where it held.
TEST(DemoClock, TimeWhileTheProcessWasStoppedDoesNotCount) {
    CatchProcessSignals();
    SteppedClock clock;
    clock.SetMilliseconds(1000.0);
    StartClock();
    clock.AdvanceMilliseconds(40.0);
    EXPECT_NEAR(ReadClock(), 40.0, 1e-3);
    clock.AdvanceMilliseconds(10000.0); // stopped for ten seconds
    ASSERT_EQ(std::raise(SIGCONT), 0);  // and continued
    EXPECT_NEAR(ReadClock(), 40.0, 1e-3);
    clock.AdvanceMilliseconds(16.0);
    EXPECT_NEAR(ReadClock(), 56.0, 1e-3) << "one stop is left out once";
    clock.AdvanceMilliseconds(5000.0); // a long stall of a running process still counts
    EXPECT_NEAR(ReadClock(), 5056.0, 1e-3);

    // A continuation before the clock starts is not taken for a stop of the demo.
    ASSERT_EQ(std::raise(SIGCONT), 0);
    StartClock();
    clock.AdvanceMilliseconds(20.0);
    EXPECT_NEAR(ReadClock(), 20.0, 1e-3);
}

TEST(DemoClock, StartResetsTheFrameStatistics) {
    SteppedClock clock;
    demoClock.demoTime = 123.0f;
    demoClock.lastTime = 120.0f;
    demoClock.frameCount = 9;
    demoClock.averageFps = 3.0f;
    StartClock();
    EXPECT_EQ(demoClock.demoTime, 0.0f);
    EXPECT_EQ(demoClock.lastTime, 0.0f);
    EXPECT_EQ(demoClock.frameCount, 0);
    EXPECT_EQ(demoClock.averageFps, 0.0f);
}

} // namespace
