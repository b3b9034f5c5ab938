// What a viewer sees at chosen demo times of one run of the real demo: a table of
// times with the look each picture must have, and the changes between pictures that
// make the flashes, jolts, trembles, scrolls and fades. Measures are averages and
// shares of pixels over screen regions with wide tolerances, never exact pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>

#include "tests/scenes/SceneRun.h"

namespace {

using Region = Picture::Region;
using Check = std::function<testing::AssertionResult(const Picture&)>;

// Regions read left, top, right, bottom as fractions of the picture, with y growing downwards. On
// a picture 1000 by 500 this one spans x 100 to 900 and y 0 to 75.
constexpr Region kTop = {0.1, 0.0, 0.9, 0.15};
constexpr Region kBottom = {0.1, 0.85, 0.9, 1.0};
// Shared by the wire, lit and tremble checks of scene 2, so moving it shifts the shares and
// centroids behind all of their limits.
constexpr Region kCentre = {0.3, 0.25, 0.7, 0.75};
// Scene 1: where the titles stand, below the sun.
constexpr Region kTitleBand = {0.05, 0.28, 0.95, 0.8};
// Inside scene 2's picture frame, left of the blobs.
constexpr Region kInsideFrameLeft = {0.08, 0.3, 0.18, 0.7};
// Scene 3: the greetings columns and the lattice alone.
constexpr Region kColumns = {0.72, 0.0, 0.9, 1.0};
constexpr Region kLatticeOnly = {0.05, 0.0, 0.5, 1.0};
// Scene 5: the band of the credits.
constexpr Region kCreditsBand = {0.0, 0.15, 1.0, 0.85};

// The casts cut off the fraction, so a mean of 3.9 prints as 3. A failure close to a limit can
// therefore show numbers that look as if they passed.
std::string Describe(const Picture::Mean& m) {
    std::ostringstream text;
    text << "mean rgb (" << static_cast<int>(m.r) << ", " << static_cast<int>(m.g) << ", "
         << static_cast<int>(m.b) << ")";
    return text.str();
}

// The text goes on both outcomes, so callers build it once, before the result is known, and gtest
// prints the measured values when the expectation fails.
testing::AssertionResult Expect(bool ok, const std::string& what) {
    return ok ? testing::AssertionSuccess() << what : testing::AssertionFailure() << what;
}

bool NearWhite(int r, int g, int b) {
    return r > 190 && g > 190 && b > 190;
}
// Only neighbouring channels are compared, so red and blue may differ by up to 30: (100, 85, 70)
// counts. White counts too, so a check that must reject a white picture needs its own brightness
// limit.
bool Grey(int r, int g, int b) {
    return std::abs(r - g) < 16 && std::abs(g - b) < 16 && r > 50;
}
bool Green(int r, int g, int b) {
    return g > 24 && g > 2 * r && g > 2 * b;
}
// Blue has to beat red clearly but only equal green, so cyan (0, 200, 200) counts while white does
// not.
bool SaturatedBlue(int r, int g, int b) {
    return b > 100 && b > r + 40 && b >= g;
}
// The last term is g < 0.7 * b in whole numbers: with b = 100, g = 69 passes and g = 70 fails.
bool Purple(int r, int g, int b) {
    return r > 50 && b > 70 && g * 10 < b * 7;
}
// Green has no upper limit, so a full yellow (255, 255, 0) counts as well. The distance from blue
// is what keeps white out.
bool Orange(int r, int g, int b) {
    return r > 150 && g > 80 && r > b + 60;
}

// The limit is captured by value because the returned check outlives this call inside kLooks. It
// bounds the average only, so a few bright pixels on black still pass.
Check Black(double maxLuma) {
    return [=](const Picture& p) {
        const Picture::Mean m = p.Average();
        return Expect(m.luma() <= maxLuma, "black: " + Describe(m));
    };
}

// Sky above, water below: bluish top, teal bottom, both lit.
testing::AssertionResult SkyAndWater(const Picture& p) {
    // Both regions are bluish, so red tells them apart: with a sky red of 80, a water red of 59
    // passes and 60 fails.
    const Picture::Mean sky = p.Average(kTop), water = p.Average(kBottom);
    return Expect(sky.luma() > 35 && sky.r > water.r + 20 && water.luma() > 25 && water.b > water.r &&
                      water.g > water.r,
                  "sky " + Describe(sky) + ", water " + Describe(water));
}

Check Scene1(bool title) {
    return [=](const Picture& p) {
        // A wrong landscape returns at once with its own message, and the title is not measured.
        if (auto landscape = SkyAndWater(p); !landscape)
            return landscape;
        // The two limits leave a gap on purpose-sized ground: a near-white share of 0.002 is too
        // small for a title and too large for none, so a half-visible title fails either way.
        const double white = p.Share(kTitleBand, NearWhite);
        return Expect(title ? white > 0.004 : white < 0.001, std::string(title ? "title" : "no title") +
                                                                 ": near-white share " +
                                                                 std::to_string(white));
    };
}

Check WireBlobs() {
    return [](const Picture& p) {
        const Picture::Mean background = p.Average(kInsideFrameLeft);
        const double wire = p.Share(kCentre, NearWhite);
        // Plain white would satisfy Grey, so the upper luma limit of 120 is what rejects a flash
        // here.
        return Expect(p.Share(kInsideFrameLeft, Grey) > 0.9 && background.luma() > 40 &&
                          background.luma() < 120 && wire > 0.02,
                      "grey background " + Describe(background) + ", white wire share " +
                          std::to_string(wire));
    };
}

Check LitBlobs() {
    return [](const Picture& p) {
        const Picture::Mean background = p.Average(kInsideFrameLeft);
        const double lit = p.Share(kCentre, SaturatedBlue);
        // The background limit of 25 lies below the 40 that WireBlobs demands of the same region,
        // so no picture can pass both checks. The near-white limit keeps out a picture still
        // washed over by a flash.
        return Expect(background.luma() < 25 && lit > 0.03 && p.Share(kCentre, NearWhite) < 0.2,
                      "black background " + Describe(background) + ", lit blob share " + std::to_string(lit));
    };
}

Check GreenLattice() {
    return [](const Picture& p) {
        const Picture::Mean m = p.Average();
        const double green = p.Share(Picture::kWhole, Green);
        // The comparisons are strict, so an all-black picture fails: 0 is not greater than 2 * 0.
        return Expect(m.g > 2 * m.r && m.g > 2 * m.b && m.luma() < 80 && green > 0.15,
                      "green on black: " + Describe(m) + ", green share " + std::to_string(green));
    };
}

Check TvSnow() {
    return [](const Picture& p) {
        const Picture::Mean m = p.Average();
        // The green lattice adds hardly any red or blue, so high means of these two have to come
        // from the snow.
        return Expect(m.r > 50 && m.b > 50 && p.Share(Picture::kWhole, Grey) > 0.3,
                      "grey snow: " + Describe(m));
    };
}

// The lattice is pure green; the grey greetings add red and blue where they scroll.
Check GreetingsColumns() {
    return [](const Picture& p) {
        const Picture::Mean columns = p.Average(kColumns), elsewhere = p.Average(kLatticeOnly);
        // The text covers little of the region, hence the low limit: grey of 100 on 5% of the
        // pixels averages 5 and passes, on 2% it averages 2 and fails.
        return Expect(columns.r > 3 && columns.b > 3 && elsewhere.r < 1 && elsewhere.b < 1,
                      "on the right " + Describe(columns) + ", on the left " + Describe(elsewhere));
    };
}

Check LitCave() {
    return [](const Picture& p) {
        const Picture::Mean m = p.Average();
        const std::vector<int> lines = p.DarkLineColumns();
        std::string where;
        for (int x : lines)
            where += " " + std::to_string(x);
        // Relies on the columns coming in ascending order, as only the first and last are
        // compared. The empty test must stay first, since front and back need an element. At a
        // width of 640 the band may be 26 + 4 = 30 pixels wide.
        const bool oneBand = !lines.empty() && lines.back() - lines.front() <= p.width / 24 + 4;
        return Expect(m.luma() > 18 && m.r > m.b && oneBand,
                      "brown cave " + Describe(m) + ", dark line columns:" + where);
    };
}

// The nebula (purple) or the structure (grey) or both; the credits' warm title or none.
Check Space(bool credits, bool nebula = true) {
    return [=](const Picture& p) {
        const Picture::Mean m = p.Average();
        const double purple = p.Share(Picture::kWhole, Purple);
        const double structure = p.Share(Picture::kWhole, Grey);
        const double titles = p.Share(kCreditsBand, Orange);
        // No pixel is both Purple and Grey: Purple needs blue above 70 and green under 70% of it,
        // a gap of more than 21, where Grey allows 15. The sum thus counts nothing twice, and 0.03
        // of each is enough.
        return Expect(m.luma() > 12 && m.b >= m.r && (!nebula || purple + structure > 0.05) &&
                          (credits ? titles > 0.003 : titles < 0.0005),
                      Describe(m) + ", nebula share " + std::to_string(purple) + ", structure share " +
                          std::to_string(structure) + ", credits share " + std::to_string(titles));
    };
}

struct Look {
    double time;
    const char* what;
    Check check;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of Look. Without
// it a failing parameter would be printed as raw bytes.
void PrintTo(const Look& look, std::ostream* out) {
    *out << look.time << " ms: " << look.what;
}

// Each time also becomes a test name, so no two entries may share the same whole millisecond.
const Look kLooks[] = {
    {0, "the first frame is black", Black(3)},
    {1000, "shot 1: sky, hills, water and the title", Scene1(true)},
    {2500, "shot 1: the title stays", Scene1(true)},
    {5000, "shot 2: no title", Scene1(false)},
    {8000, "shot 3: the second title", Scene1(true)},
    {9000, "shot 4: no title", Scene1(false)},
    {12000, "shot 4: no title", Scene1(false)},
    {13000, "shot 5: the third title", Scene1(true)},
    {15000, "shot 5: the third title", Scene1(true)},
    {18500, "scene 2: white wire blobs on grey", WireBlobs()},
    {20000, "scene 2: white wire blobs on grey", WireBlobs()},
    {21300, "scene 2: still wire blobs just before the switch", WireBlobs()},
    {22000, "scene 2: lit blobs on black", LitBlobs()},
    {23500, "scene 2: lit blobs on black", LitBlobs()},
    {26500, "scene 3: green lattice on black", GreenLattice()},
    {28000, "scene 3: green lattice on black", GreenLattice()},
    {29300, "scene 3: the snow burst", TvSnow()},
    {30500, "scene 3: greetings columns on the right", GreetingsColumns()},
    {32000, "scene 3: greetings columns on the right", GreetingsColumns()},
    {33460, "scene 3: faded to black", Black(6)},
    {35000, "scene 4: the lit cave with dark lines in one band", LitCave()},
    {38500, "scene 4: the lit cave with dark lines in one band", LitCave()},
    {42000, "scene 4: the lit cave with dark lines in one band", LitCave()},
    {44000, "scene 4: the lit cave with dark lines in one band", LitCave()},
    {47000, "scene 4: the lit cave with dark lines in one band", LitCave()},
    {52000, "scene 5: nebula and structure", Space(false)},
    {56000, "scene 5: nebula and structure", Space(false)},
    {64000, "scene 5: nebula and structure", Space(false)},
    {70000, "scene 5: third shot, no credits yet", Space(false, false)},
    {76000, "scene 5: the credits in the fourth shot", Space(true)},
    {80000, "scene 5: the credits in the fourth shot", Space(true)},
    {83000, "scene 5: the credits in the fourth shot", Space(true)},
    {87100, "scene 5: faded to black", Black(3)},
    {87400, "scene 5: black to the end", Black(3)},
};

class ScenePicture : public testing::TestWithParam<Look> {
  protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no picture is asked of a run
    // that did not start.
    void SetUp() override { ASSERT_TRUE(run.started) << run.failure; }
    const SceneRun& run = SceneRun::Get();
};

TEST_P(ScenePicture, LooksAsItShould) {
    const Look& look = GetParam();
    EXPECT_TRUE(look.check(run.At(look.time))) << look.time << " ms, " << look.what;
}

INSTANTIATE_TEST_SUITE_P(Times, ScenePicture, testing::ValuesIn(kLooks),
                         [](const testing::TestParamInfo<Look>& info) {
                             // Test names may hold only letters, digits and underscores. The cast
                             // drops the decimal point that to_string would write for a double:
                             // 18500.0 becomes At18500.
                             return "At" + std::to_string(static_cast<long>(info.param.time));
                         });

class SceneChange : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(run.started) << run.failure; }
    double Luma(double time) const { return run.At(time).Average().luma(); }
    double Change(double from, double to, Region region = Picture::kWhole) const {
        return run.At(to).DifferenceFrom(run.At(from), region);
    }
    const SceneRun& run = SceneRun::Get();
};

TEST_F(SceneChange, TheDemoFadesInFromBlack) {
    EXPECT_LT(Luma(0), 3);
    EXPECT_GT(Luma(300), Luma(0) + 3);
    // Shows that the fade is still under way: a hard cut to full brightness would pass the line
    // above but fail here. If the picture at 1000 ms has luma 100, this one must stay below 80.
    EXPECT_LT(Luma(300), 0.8 * Luma(1000));
}

TEST_F(SceneChange, TheJoltNearTheEndOfScene1MovesThePicture) {
    // Both windows last 120 ms and meet at 16440, so the ordinary motion weighs about the same in
    // each and the ratio isolates the jolt.
    const double calm = Change(16320, 16440);
    const double jolt = Change(16440, 16560);
    EXPECT_GT(jolt, 2 * calm) << "change in 120 ms before the jolt " << calm << ", during it " << jolt;
}

TEST_F(SceneChange, Scene2FlashesWhiteAtItsStartAndAtTheSwitch) {
    EXPECT_GT(Luma(16832), Luma(18500) + 20) << "a white flash opens scene 2";
    EXPECT_GT(Luma(21400), 200) << "the switch to lit blobs hides under a white flash";
}

// The lit blobs glide smoothly over three frames 32 ms apart, but jump about once the
// tremble turns them by new random angles every frame: the change of their motion
// between the frames (the second difference of where they are) tells the two apart.
TEST_F(SceneChange, TheBlobsTrembleFrom24426) {
    // Steady motion cancels out: x of 100, 110, 120 gives 100 - 220 + 120 = 0, while 100, 115, 112
    // gives -18. The result is the length of this vector in pixels.
    auto jerk = [&](double t) {
        const auto a = run.At(t - 32).Centroid(kCentre, SaturatedBlue);
        const auto b = run.At(t).Centroid(kCentre, SaturatedBlue);
        const auto c = run.At(t + 32).Centroid(kCentre, SaturatedBlue);
        return std::hypot(a.first - 2 * b.first + c.first, a.second - 2 * b.second + c.second);
    };
    // The frames used span 24268 to 24332 and 24468 to 24532, so neither triple straddles the
    // start of the tremble at 24426.
    const double calm = jerk(24300), trembling = jerk(24500);
    // The added pixel keeps the test meaningful when the calm value is near zero, where doubling
    // alone would let tiny measuring noise pass.
    EXPECT_GT(trembling, 2 * calm + 1.0)
        << "before the tremble " << calm << " px, during it " << trembling << " px";
}

TEST_F(SceneChange, TheGreetingsColumnsScroll) {
    EXPECT_GT(Change(30500, 31000, kColumns), 8.0);
}

TEST_F(SceneChange, Scene3FadesToBlackAfter32770) {
    // Relative to the lit scene, so it holds whatever its brightness: a luma of 20 at 32000 asks
    // for less than 7 here. The next line then sets an absolute limit for the end of the fade.
    EXPECT_LT(Luma(33300), 0.35 * Luma(32000));
    EXPECT_LT(Luma(33460), 6);
}

TEST_F(SceneChange, TheCreditsRipple) {
    // The ripple moves the credits picture between frames while the flight is slow.
    EXPECT_GT(Change(76000, 80000, kCreditsBand), 5.0);
}

} // namespace
