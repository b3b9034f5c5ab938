// Start-up on a machine out of memory: the real start-up with the demo's pictures, with
// one allocation of the program made to fail. Wherever it fails (an object, a loader on
// the main thread or on the catalogue's decoding thread, an effect's buffer), start-up
// fails like any other failed start-up (result 0) and reports running out of memory,
// which the entry point turns into one exit code; the log keeps the failure line the
// failing code has of its own and then names the step; after DeInitialize no
// allocation of the program made during start-up is left. Each loader, on its own,
// writes its failure line and passes the failure on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "app/shell/OffscreenDemo.h"
#include "runtime/Demo.h"
#include "scenes/DemoState.h"
#include "tests/alloc/AllocationCounter.h"
#include "tests/gl/TextureManagerFixtures.h"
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

// The first of `lines` that `log` does not hold after the ones before it; "" when it
// holds them all in this order (other lines may come between them).
std::string FirstLineMissing(const std::vector<std::string>& log, const std::vector<std::string>& lines) {
    auto at = log.begin();
    for (const std::string& line : lines) {
        at = std::find(at, log.end(), line);
        if (at == log.end())
            return line;
        ++at;
    }
    return "";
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

    // One start-up and shut-down with `fault`; its result, the allocations the fault
    // counted, and the program's allocations left afterwards.
    int Run(const AllocationFault& fault, long& counted, long& left) {
        OffscreenDemo run; // the values of program start
        EXPECT_TRUE(run.Open(160, 120, 1)) << run.error();
        StartTrackingLiveAllocations();
        WatchProgramAllocations(fault);
        const int result = run.Start();
        counted = StopWatchingProgramAllocations();
        run.Stop();
        left = StopTrackingLiveAllocations();
        return result;
    }

    ScratchDirectory folder;
};

TEST_F(StartupOutOfMemory, AFailedAllocationFailsStartUpNamesTheStepAndLeavesNothing) {
    long total = 0, left = 0;
    ASSERT_EQ(Run({}, total, left), 1);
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
        EXPECT_EQ(Run({n}, throwing, left), 0);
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

// The allocations named below by their size: a picture's pixels or levels are larger
// than any object's allocation, the snow's buffer and the metaballs' field have sizes
// of their own on the main thread.
constexpr size_t kPictureBytes = size_t{64} << 10;
constexpr size_t kSnowBytes = 512 * 512 * 3;
constexpr size_t kMetaballFieldBytes = 48 * 48 * 48 * sizeof(float);

struct OutOfMemoryCase {
    const char* where;
    AllocationFault fault;
    int result;                     // Initialize's answer
    std::vector<std::string> lines; // in the log, in this order
};

TEST_F(StartupOutOfMemory, EveryPlaceFailsTheSameWayAfterItsOwnLine) {
    const OutOfMemoryCase cases[] = {
        {"the loading screen's picture, decoded on the main thread",
         {1, kPictureBytes},
         0,
         {"JPG:  Try to open 'data\\textures\\loading.jpg'",
          "JPG:  Failed to open 'data\\textures\\loading.jpg'",
          "MWND: Out of Memory while Creating 'Loading Screen'", "MWND: Failed to Initialize"}},
        {"the first catalogue picture, on the decoding thread",
         {1, kPictureBytes, SIZE_MAX, true},
         0,
         {"JPG:  Try to open 'data\\textures\\font.jpg'", "JPG:  Failed to open 'data\\textures\\font.jpg'",
          "MWND: Out of Memory while Creating 'Textures'", "MWND: Failed to Initialize"}},
        // The levels of the first mipmapped picture (its pixels are the second
        // allocation): the creation step makes them itself and start-up goes on.
        {"a picture's mipmap levels, on the decoding thread",
         {3, kPictureBytes, SIZE_MAX, true},
         1,
         {"JPG:  Success to open 'data\\textures\\tornskyft.jpg'", "TEXM: Created Texture -> [40] TEX_MIPMAP",
          "MWND: Success to Initialize"}},
        {"the snow's buffer",
         {1, kSnowBytes, kSnowBytes},
         0,
         {"FXGL: Creating Effect 'fxGLtvsnow'", "FXGL: Unable to Create pSnowBuffer",
          "MWND: Out of Memory while Creating 'fxGLtvsnow'", "MWND: Failed to Initialize"}},
        {"the metaballs' field",
         {1, kMetaballFieldBytes, kMetaballFieldBytes},
         0,
         {"OB3D: Creating CiMetaballs", "MWND: Out of Memory while Creating 'Ci3dObjects'",
          "MWND: Failed to Initialize"}},
    };
    for (const OutOfMemoryCase& c : cases) {
        SCOPED_TRACE(c.where);
        long counted = 0, left = 0;
        EXPECT_EQ(Run(c.fault, counted, left), c.result);
        EXPECT_GE(counted, c.fault.failing) << "the allocation to fail was never made";
        EXPECT_EQ(StartupRanOutOfMemory(), c.result == 0);
        EXPECT_EQ(OutOfMemoryLines().size(), c.result == 0 ? 1u : 0u);
        EXPECT_EQ(FirstLineMissing(ReadLogLines(), c.lines), "");
        EXPECT_EQ(left, 0) << "allocations of start-up not released";
    }
}

// Each loader on its own: the pixels of a 64 x 64 picture are its first allocation of
// that size. The JPEG and BMP loaders write their failure line; the TGA loader has
// none after the lines that describe the picture. The failure passes on and the slot stays empty.
class LoaderOutOfMemory : public TextureManagerTest {};

TEST_F(LoaderOutOfMemory, WritesTheLoadersFailureLineAndPassesTheFailureOn) {
    const TestPicture picture = Quadrants(64, 64);
    struct Case {
        const char* path;
        const char* file;
        std::vector<unsigned char> bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"data\\textures\\pic.tga",
         "data/textures/pic.tga",
         EncodeTga(picture, 24),
         {"TGA:  Try to open 'data\\textures\\pic.tga'", "TGA:  Success to open 'data\\textures\\pic.tga'",
          "TGA:  Specifications of 'data\\textures\\pic.tga'", "      width = 64, height = 64, bpp = 24"}},
        {"data\\textures\\pic.bmp",
         "data/textures/pic.bmp",
         EncodeBmp(picture),
         {"BMP:  Try to open 'data\\textures\\pic.bmp'", "BMP:  Failed to open 'data\\textures\\pic.bmp'"}},
        {"data\\textures\\pic.jpg",
         "data/textures/pic.jpg",
         EncodeJpeg(picture, JpegKind::Colour),
         {"JPG:  Try to open 'data\\textures\\pic.jpg'", "JPG:  Failed to open 'data\\textures\\pic.jpg'"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        WriteFileBytes(c.file, c.bytes);
        const size_t before = Lines().size();
        WatchProgramAllocations({1, 64 * 64 * 3});
        EXPECT_THROW(texManager.LoadTexture(c.path, 12, TEX_LINEAR, 0), std::bad_alloc);
        EXPECT_EQ(StopWatchingProgramAllocations(), 1);
        const std::vector<std::string> lines = Lines();
        EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<long>(before), lines.end()), c.lines);
        EXPECT_EQ(0u, texManager.textures[12]);
        EXPECT_EQ(0, swaps) << "no loading step";
        // With the memory there, the same file loads.
        EXPECT_EQ(1, texManager.LoadTexture(c.path, 12, TEX_LINEAR, 0));
        glDeleteTextures(1, &texManager.textures[12]);
        texManager.textures[12] = 0;
        swaps = 0;
    }
}

} // namespace
