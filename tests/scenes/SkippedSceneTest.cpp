// A run whose frames stop in scene 2 and resume in scene 4, as when the window is
// minimised before scene 3 and restored after it: scene 4 still flies through the lit
// cave with its own black fades and its hard jolt, as in a run that saw scene 3.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/shell/OffscreenDemo.h"
#include "effects/fxGLfader.h"
#include "effects/fxGLshake.h"
#include "scenes/DemoState.h"
#include "tests/scenes/SceneRun.h"
#include "tests/support/TestSupport.h"
#include "tools/common/FrameReadback.h"
#include "tools/common/PngFile.h"

namespace {

constexpr double kLastFrameBeforePause = 20000.0;
constexpr double kFrameStep = 32.0;

// The lit brown cave of scene 4 with its design lines in one band, not scene 1's sky
// over water.
testing::AssertionResult LitCave(const Picture& picture) {
    const Picture::Mean mean = picture.Average();
    const std::vector<int> lines = picture.DarkLineColumns();
    const bool oneBand = !lines.empty() && lines.back() - lines.front() <= picture.width / 24 + 4;
    if (mean.luma() > 18 && mean.luma() < 170 && mean.r > mean.b && oneBand)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "luma " << mean.luma() << ", r " << mean.r << ", b " << mean.b
                                       << ", dark line columns " << lines.size();
}

// Scene 4's first moments fade in from black; scene 2's white fade would flash instead.
testing::AssertionResult FadingInFromBlack(const Picture& picture) {
    const double luma = picture.Average().luma();
    if (luma < 60)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "luma " << luma;
}

struct Resume {
    double at;
    const char* where;
    testing::AssertionResult (*looks)(const Picture&);
};

// Each run starts from the values of program start (OffscreenDemo::Open).
class SkippedScene : public testing::TestWithParam<Resume> {};

TEST_P(SkippedScene, SceneFourLooksAsItDoesAfterSceneThree) {
    setenv("SDL_AUDIODRIVER", "dummy", 1); // the test's choice of audio output
    ScratchDirectory folder;
    LinkGeneratedData();
    OffscreenDemo run;
    ASSERT_TRUE(run.Open(SceneRun::kWidth, SceneRun::kHeight, 1)) << run.error();
    ASSERT_TRUE(run.Start());
    // Whole seconds: the frame at 17000 ms still prepares scene 2.
    for (double t = 0; t <= kLastFrameBeforePause; t += 1000.0) {
        run.Frame(t);
        run.Swap();
    }
    EXPECT_EQ(demo.scene3Prepared, 0);
    Picture picture{SceneRun::kWidth, SceneRun::kHeight, {}};
    for (int frame = 0; frame < 4; ++frame) {
        run.Frame(GetParam().at + frame * kFrameStep);
        if (frame == 3)
            picture.rgb = ReadFrameTopDown(SceneRun::kWidth, SceneRun::kHeight);
        run.Swap();
    }
    EXPECT_EQ(demo.scene3Prepared, 1);
    EXPECT_EQ(objects.shake->scale, 10.0f) << "scene 4's hard jolt";
    if (const char* pictureFolder = std::getenv("VEMTRA_SCENE_PICTURES"))
        WritePng(std::string(pictureFolder) + "/skipped_to_" +
                     std::to_string(static_cast<long>(GetParam().at)) + ".png",
                 picture.width, picture.height, picture.rgb);
    EXPECT_EQ(run.frameCheck().faultyFrames(), 0)
        << "after the skip, at " << run.frameCheck().firstFault().demoTime << " ms";
    run.Stop();
    EXPECT_TRUE(GetParam().looks(picture)) << GetParam().where;
}

INSTANTIATE_TEST_SUITE_P(ResumedInSceneFour, SkippedScene,
                         testing::Values(Resume{33550.0, "scene 4's fade-in", FadingInFromBlack},
                                         Resume{35000.0, "scene 4's first shot", LitCave}));

} // namespace
