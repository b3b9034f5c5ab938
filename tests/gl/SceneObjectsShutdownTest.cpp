// Shut-down of the scene objects and effects: every deletion line in the fixed order
// when every slot is filled, and none of the never-created objects' lines otherwise.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "effects/fxGLdesignlines.h"
#include "effects/fxGLfader.h"
#include "effects/fxGLfractal.h"
#include "effects/fxGLheightmorph.h"
#include "effects/fxGLparticlesystem.h"
#include "effects/fxGLplanes.h"
#include "effects/fxGLplasma.h"
#include "effects/fxGLscroll.h"
#include "effects/fxGLshake.h"
#include "effects/fxGLskybox.h"
#include "effects/fxGLwheel.h"
#include "effects/fxGLwobble.h"
#include "runtime/Demo.h"
#include "scene/Ci3dObjects.h"
#include "scene/CiAviPlayer.h"
#include "scene/CiCamera.h"
#include "scene/CiCelShader.h"
#include "scene/CiFog.h"
#include "scene/CiHeightMap.h"
#include "scene/CiLight.h"
#include "scene/CiStencilSplitter.h"
#include "scene/DxInput.h"
#include "scenes/DemoState.h"
#include "tests/gl/fxGLeffectFixture.h"

namespace {

// Fills the shared scene slots by hand, runs DeInitialize once and compares the log it leaves with
// a list of lines. Each test calls FillCreatedSlots first, may add further objects, then shuts
// down, and only after that reads DeletionLines. The objects made through Make write to the
// fixture's log, which is how their deletion becomes visible. Ownership passes to the slots, so
// the tests delete nothing themselves.
class ShutdownTest : public EffectGLTest {
  protected:
    void SetUp() override {
        // Runs first, so that the pointers cleared below stay cleared when the test body starts.
        EffectGLTest::SetUp();
        objects.tvsnow = nullptr; // the slots below own what they hold
        objects.texManager = nullptr;
        demo.log = &log;
    }
    void TearDown() override {
        // DeInitialize reaches the log through this pointer, so it is dropped before the base
        // fixture is torn down.
        demo.log = nullptr;
        EffectGLTest::TearDown();
    }
    // T needs a log member that can be set from here. It is set after construction, so the
    // constructor cannot use this log.
    template <typename T> T* Make() {
        T* object = new T;
        object->log = &log;
        return object;
    }
    // The objects start-up makes in a normal run.
    void FillCreatedSlots() {
        objects.tvsnow = Make<fxGLtvsnow>();
        objects.designlines = Make<fxGLdesignlines>();
        objects.skybox = Make<fxGLskybox>();
        objects.light = Make<CiLight>();
        objects.objects3d = Make<Ci3dObjects>();
        // The CiQuadratics and CiMetaballs lines have no slot of their own here; they come with
        // this object, which thus accounts for three lines.
        objects.objects3d->Create();
        objects.planes = Make<fxGLplanes>();
        objects.scroll1 = Make<fxGLscroll>();
        objects.scroll2 = Make<fxGLscroll>();
        objects.wobble = Make<fxGLwobble>();
        objects.input = Make<DxInput>();
        objects.camera = Make<CiCamera>();
        objects.fader = Make<fxGLfader>();
        // Made without Make, so no log is handed to it.
        objects.shake = new fxGLshake;
    }
    // The lines after "MWND: Average FPS" up to the end.
    std::vector<std::string> DeletionLines() {
        // Call only after DeInitialize: the average line must already be in the log, since the
        // result starts one past it. Comparing rfind at position 0 accepts only lines that begin
        // with the text.
        std::vector<std::string> lines = LogLines();
        auto first = std::find_if(lines.begin(), lines.end(),
                                  [](const std::string& l) { return l.rfind("MWND: Average FPS", 0) == 0; });
        return std::vector<std::string>(first + 1, lines.end());
    }
};

TEST_F(ShutdownTest, EveryFilledSlotIsDeletedInOrder) {
    FillCreatedSlots();
    objects.aviPlayer1 = Make<CiAviPlayer>();
    // Set by hand without opening a file; it is what makes this player write a closing line, which
    // quotes fileName.
    objects.aviPlayer1->isOpen = 1;
    objects.aviPlayer1->fileName = "data\\intro.avi";
    objects.aviPlayer2 = Make<CiAviPlayer>(); // not open: freed without a line
    objects.wheel = Make<fxGLwheel>();
    objects.stencilSplitter = Make<CiStencilSplitter>();
    objects.plasma = Make<fxGLplasma>();
    // The test keeps no pointer to this array, so releasing it is left to the shut-down.
    objects.plasma->buffer = new unsigned char[64];
    objects.planes2 = Make<fxGLplanes>();
    objects.fractal = Make<fxGLfractal>();
    objects.fog = Make<CiFog>();
    objects.particles = Make<fxGLparticlesystem>();
    objects.heightmorph = Make<fxGLheightmorph>();
    // Hangs on the effect rather than on a slot; its line is expected directly after that of
    // fxGLheightmorph.
    objects.heightmorph->heightMap = Make<CiHeightMap>();
    objects.celShader = Make<CiCelShader>();
    DeInitialize();
    // The whole vectors are compared, so a missing, extra or swapped line fails. The order is not
    // that of filling: the wheel, made later, goes before fxGLtvsnow. The two fxGLplanes lines
    // read alike, as do the two fxGLscroll lines, so an exchange within a pair would not show.
    EXPECT_EQ(DeletionLines(), (std::vector<std::string>{
                                   "AVIP: Closing 'data\\intro.avi'",
                                   "FXGL: Deleting Effect 'fxGLwheel'",
                                   "FXGL: Deleting Effect 'fxGLtvsnow'",
                                   "FXGL: Deleting Effect 'fxGLdesignlines'",
                                   "FXGL: Deleting Effect 'fxGLskybox'",
                                   "OB3D: Deleting Ci3dObjects",
                                   "OB3D: Deleting CiQuadratics",
                                   "OB3D: Deleting CiMetaballs",
                                   "SPLT: Deleting Stencil Splitter",
                                   "FXGL: Deleting Effect 'fxGLplasma'",
                                   "FXGL: Deleting Effect 'fxGLplanes'",
                                   "FXGL: Deleting Effect 'fxGLplanes'",
                                   "FXGL: Deleting Effect 'fxGLfractal'",
                                   "FXGL: Deleting Effect 'fxGLscroll'",
                                   "FXGL: Deleting Effect 'fxGLscroll'",
                                   "FOG:  Deleting CiFog",
                                   "FXGL: Deleting Effect 'fxGLwobble'",
                                   "FXGL: Deleting Effect 'fxGLparticlesystem'",
                                   "FXGL: Deleting Effect 'fxGLheightmorph'",
                                   "HMAP: Deleting CiHeightMap",
                                   "CAM:  Deleting CiCamera",
                                   "CLSH: Deleting CiCelShader",
                                   "FXGL: Deleting Effect 'fxGLfader'",
                               }));
    EXPECT_EQ(objects.heightmorph, nullptr);
    // The shake writes no line, so its cleared slot is the only sign here that it was dealt with.
    EXPECT_EQ(objects.shake, nullptr);
}

TEST_F(ShutdownTest, ANormalRunWritesNoLineOfTheNeverCreatedObjects) {
    FillCreatedSlots();
    DeInitialize();
    const std::vector<std::string> lines = DeletionLines();
    // Thirteen slots are filled; less the three silent ones that leaves ten, and the two extra
    // lines of Ci3dObjects make twelve.
    EXPECT_EQ(lines.size(), 12u); // the input without devices and the light and shake write none
    // A second fxGLplanes would read like the first and is therefore not in this list; the count
    // above would catch it.
    for (const std::string& line : lines)
        for (const char* never : {"AVIP", "wheel", "Splitter", "plasma", "fractal", "FOG", "particle",
                                  "heightmorph", "HMAP", "CLSH"})
            EXPECT_EQ(line.find(never), std::string::npos) << line;
}

} // namespace
