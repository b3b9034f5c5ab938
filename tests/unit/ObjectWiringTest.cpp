// The wiring every object gets: each object takes the fields it has, and the frame
// update's list of objects reaches every slot of the table.
#include <gtest/gtest.h>

#include <set>

#include "resources/ObjectWiring.h"
#include "scenes/DemoState.h"

namespace {

struct LogOnly {
    Log* log = nullptr;
};
struct Drawing2D {
    Log* log = nullptr;
    int screenWidth = 0;
    int screenHeight = 0;
};
struct Pictures2D {
    Log* log = nullptr;
    TextureManager* texManager = nullptr;
    int screenWidth = 0;
    int screenHeight = 0;
};

TEST(ObjectWiring, EachObjectTakesWhatItHasAFieldFor) {
    Log* const log = reinterpret_cast<Log*>(0x10);
    TextureManager* const texManager = reinterpret_cast<TextureManager*>(0x20);
    const ObjectWiring wiring{log, texManager, 800, 600};
    LogOnly logOnly;
    Drawing2D drawing;
    Pictures2D pictures;
    HandWiring(logOnly, wiring);
    HandWiring(drawing, wiring);
    HandWiring(pictures, wiring);
    EXPECT_EQ(logOnly.log, log);
    EXPECT_EQ(drawing.log, log);
    EXPECT_EQ(drawing.screenWidth, 800);
    EXPECT_EQ(drawing.screenHeight, 600);
    EXPECT_EQ(pictures.texManager, texManager);
    EXPECT_EQ(pictures.screenWidth, 800);
    EXPECT_EQ(pictures.screenHeight, 600);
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
