// Scratch folders of tools and tests: each is new and empty, everything in it goes with
// it, a link inside is removed without touching what it points to, and a run folder's
// data links reach the build's pictures and music.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/TestSupport.h"
#include "tools/common/ScratchFolder.h"

namespace fs = std::filesystem;

TEST(ScratchFolder, EachIsNewAndEmptyAndGoesWithEverythingInIt) {
    ScratchFolder outside("vemtra-scratch-target");
    std::ofstream(outside.path() + "/kept.txt") << "kept";
    std::string first;
    {
        ScratchFolder a("vemtra-scratch"), b("vemtra-scratch");
        ASSERT_FALSE(a.path().empty());
        ASSERT_FALSE(b.path().empty());
        EXPECT_NE(a.path(), b.path());
        EXPECT_TRUE(fs::is_empty(a.path()));
        first = a.path();
        fs::create_directories(a.path() + "/nested/inner");
        std::ofstream(a.path() + "/nested/inner/file.txt") << "x";
        fs::create_directory_symlink(outside.path(), a.path() + "/link");
    }
    EXPECT_FALSE(fs::exists(first));
    EXPECT_TRUE(fs::exists(outside.path() + "/kept.txt")) << "the link was followed";
}

TEST(ScratchFolder, RunDataLinksReachTheBuildsPicturesAndMusic) {
    ScratchFolder run("vemtra-scratch-run");
    ASSERT_TRUE(LinkRunData(run.path(), VEMTRA_RUN_DIR));
    EXPECT_TRUE(fs::exists(run.path() + "/data/textures/loading.jpg"));
    EXPECT_TRUE(fs::exists(run.path() + "/data/music/kelvaron.mp3"));
    EXPECT_FALSE(LinkRunData(run.path(), VEMTRA_RUN_DIR)) << "the links are there already";
    EXPECT_FALSE(LinkRunData("/proc/no-such-folder", VEMTRA_RUN_DIR));
}
