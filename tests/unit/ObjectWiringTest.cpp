// The wiring every object gets: each class takes the parts its line names, and the
// frame update's list of objects reaches every slot of the table.
#include <gtest/gtest.h>

#include <set>

#include "app/Log.h"
#include "effects/fxGLfader.h"
#include "effects/fxGLscroll.h"
#include "resources/TextureFont.h"
#include "resources/TextureManager.h"
#include "scene/CiCamera.h"
#include "scenes/DemoState.h"
#include "scenes/ObjectWiring.h"

namespace {

// One class of each kind: pictures in 2D, 2D only, log only, and the font (all three).
TEST(ObjectWiring, EachClassTakesThePartsItsLineNames) {
    Log log;
    log.enabled = false;
    TextureManager texManager;
    const ObjectWiring wiring{&log, &texManager, 800, 600};
    fxGLscroll scroll;
    fxGLfader fader;
    CiCamera camera;
    TextureFont font;
    HandWiring(scroll, wiring);
    HandWiring(fader, wiring);
    HandWiring(camera, wiring);
    HandWiring(font, wiring);
    EXPECT_EQ(scroll.log, &log);
    EXPECT_EQ(scroll.texManager, &texManager);
    EXPECT_EQ(scroll.screenWidth, 800);
    EXPECT_EQ(scroll.screenHeight, 600);
    EXPECT_EQ(fader.log, &log);
    EXPECT_EQ(fader.screenWidth, 800);
    EXPECT_EQ(fader.screenHeight, 600);
    EXPECT_EQ(camera.log, &log);
    EXPECT_EQ(font.log, &log);
    EXPECT_EQ(font.texManager, &texManager);
    EXPECT_EQ(font.screenWidth, 800);
    EXPECT_EQ(font.screenHeight, 600);
    // A new size reaches only what draws in 2D.
    HandScreenSize(fader, 320, 200);
    HandScreenSize(camera, 320, 200);
    EXPECT_EQ(fader.screenWidth, 320);
    EXPECT_EQ(fader.screenHeight, 200);
}

// A slot added to the table but not to the list would miss every new picture size.
TEST(ObjectWiring, TheListOfObjectsVisitsEverySlotOfTheTableOnce) {
    DemoObjects table;
    std::set<const void*> visited;
    int visits = 0;
    ForEachObjectSlot(table, [&](auto*& slot) {
        ++visits;
        visited.insert(&slot);
    });
    EXPECT_EQ(visits, static_cast<int>(sizeof(DemoObjects) / sizeof(void*)));
    EXPECT_EQ(visited.size(), static_cast<size_t>(visits));
    for (const void* slot : visited) {
        EXPECT_GE(slot, static_cast<const void*>(&table));
        EXPECT_LT(slot, static_cast<const void*>(&table + 1));
    }
}

} // namespace
