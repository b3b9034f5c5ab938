// Start-up on a machine out of memory: the real start-up with the demo's pictures, with
// one allocation of the program made to fail at points spread over the whole start-up.
// Each time start-up fails like any other failed start-up (result 0), the log names the
// step that could not be created, and after DeInitialize no allocation of the program
// made during start-up is left.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/shell/OffscreenDemo.h"
#include "runtime/Demo.h"
#include "scenes/DemoState.h"
#include "scenes/SceneState.h"
#include "tests/alloc/AllocationCounter.h"
#include "tests/support/TestSupport.h"

namespace {

constexpr const char* kOutOfMemoryLine = "MWND: Out of Memory while Creating '";

std::vector<std::string> OutOfMemoryLines() {
    std::vector<std::string> found;
    for (const std::string& line : ReadLogLines())
        if (line.rfind(kOutOfMemoryLine, 0) == 0)
            found.push_back(line);
    return found;
}

class StartupOutOfMemory : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::error_code ignored;
        std::filesystem::create_directories("data");
        std::filesystem::create_directory_symlink(std::string(VEMTRA_RUN_DIR) + "/data/textures",
                                                  "data/textures", ignored);
        std::filesystem::create_directory_symlink(std::string(VEMTRA_RUN_DIR) + "/data/music", "data/music",
                                                  ignored);
    }
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }

    // One start-up and shut-down failing at the n-th allocation (0: none); its result,
    // and the program's allocations left afterwards.
    int Run(long failAt, long& throwing, long& left) {
        demo = DemoShared{};
        sceneState = SceneState{};
        OffscreenDemo run;
        EXPECT_TRUE(run.Open(160, 120, 1)) << run.error();
        StartTrackingLiveAllocations();
        WatchProgramAllocations(failAt);
        const int result = run.Start();
        throwing = StopWatchingProgramAllocations();
        run.Stop();
        left = StopTrackingLiveAllocations();
        return result;
    }

    ScratchDirectory folder;
};

TEST_F(StartupOutOfMemory, AFailedAllocationFailsStartUpNamesTheStepAndLeavesNothing) {
    long total = 0, left = 0;
    ASSERT_EQ(Run(0, total, left), 1);
    EXPECT_FALSE(StartupRanOutOfMemory());
    EXPECT_EQ(left, 0) << "a whole start-up and shut-down";
    ASSERT_GT(total, 40);

    std::set<std::string> steps;
    // Most allocations load the pictures; the objects made after them come last.
    std::vector<long> points = {1, 2, total / 4, total / 2};
    for (long back : {144, 89, 55, 34, 21, 13, 8, 5, 3, 2, 1, 0})
        if (total - back > total / 2)
            points.push_back(total - back);
    for (long n : points) {
        SCOPED_TRACE("allocation " + std::to_string(n) + " of " + std::to_string(total));
        long throwing = 0;
        EXPECT_EQ(Run(n, throwing, left), 0);
        EXPECT_TRUE(StartupRanOutOfMemory());
        EXPECT_EQ(left, 0) << "allocations of the failed start-up not released";
        const std::vector<std::string> lines = OutOfMemoryLines();
        ASSERT_EQ(lines.size(), 1u);
        steps.insert(lines[0]);
    }
    // Failures at different points name different steps.
    EXPECT_GE(steps.size(), 4u);
    for (const std::string& step : steps)
        std::printf("%s\n", step.c_str());
}

} // namespace
