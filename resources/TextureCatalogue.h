// The demo's pictures: every file under data/textures, each named here once, with the slot
// and creation mode it is loaded with. The texture manager loads the loading screen, then
// the catalogue's rows in order; the picture generator writes exactly these files; the
// build lists them as the generator's outputs (tools/pictures/CMakeLists.txt reads every
// quoted path of this file, so each stays one literal of a lower-case name); the mesh
// preview finds the picture of a slot here. Constants only: the build-time tools include
// this header without linking the demo.
#pragma once

#include <cstring>

#include "resources/TextureSlots.h"

// Texture creation modes (the `mode` argument of every loader).
enum TextureMode { TEX_NEAREST = 0, TEX_LINEAR = 1, TEX_MIPMAP = 2 };

// Loaded into slot 0 before the catalogue; it draws no loading step.
constexpr const char* kLoadingScreenPath = "data\\textures\\loading.jpg";

// One load of the catalogue: a picture into a slot.
struct CatalogueRow {
    int slot;
    const char* path;
    int mode;
    int clamp;
};

// In load order. nebular_ft.jpg is decoded three times, into three textures of its own.
inline constexpr CatalogueRow kTextureCatalogue[] = {
    {kFontSlot, "data\\textures\\font.jpg", TEX_LINEAR, 0},
    {kDuskSkySlot + kSkyBehind, "data\\textures\\tornskyft.jpg", TEX_MIPMAP, 1},
    {kDuskSkySlot + kSkyAhead, "data\\textures\\tornskybk.jpg", TEX_MIPMAP, 1},
    {kDuskSkySlot + kSkyLeft, "data\\textures\\tornskylf.jpg", TEX_MIPMAP, 1},
    {kDuskSkySlot + kSkyRight, "data\\textures\\tornskyrt.jpg", TEX_MIPMAP, 1},
    {kWaterSlot, "data\\textures\\water.jpg", TEX_MIPMAP, 0},
    {kMountainsSlot, "data\\textures\\berge.jpg", TEX_MIPMAP, 0},
    {kEnvironmentSlot, "data\\textures\\envi1.jpg", TEX_LINEAR, 0},
    {kFrameSlot, "data\\textures\\rahmen.jpg", TEX_LINEAR, 0},
    {kFrameMaskSlot, "data\\textures\\rahmen_maske.jpg", TEX_LINEAR, 0},
    {kCreditsSlot, "data\\textures\\credits.jpg", TEX_LINEAR, 0},
    {kCreditsMaskSlot, "data\\textures\\credits_maske.jpg", TEX_LINEAR, 0},
    {kGreetingsSlot, "data\\textures\\greets.jpg", TEX_LINEAR, 0},
    {kFilterSlot, "data\\textures\\filter2.jpg", TEX_LINEAR, 0},
    {kTitle1Slot, "data\\textures\\intro1.jpg", TEX_LINEAR, 0},
    {kTitle2Slot, "data\\textures\\intro2.jpg", TEX_LINEAR, 0},
    {kTitle3Slot, "data\\textures\\intro3.jpg", TEX_LINEAR, 0},
    {kCaveVeinsSlot, "data\\textures\\cave_0.jpg", TEX_MIPMAP, 0},
    {kCaveRockSlot, "data\\textures\\cave_1.jpg", TEX_MIPMAP, 0},
    {kCaveCrystalSlot, "data\\textures\\cave_2.jpg", TEX_MIPMAP, 0},
    {kCaveWetStoneSlot, "data\\textures\\cave_3.jpg", TEX_MIPMAP, 0},
    {kNebulaSkySlot + kSkyBehind, "data\\textures\\nebular_ft.jpg", TEX_MIPMAP, 1},
    {kNebulaSkySlot + kSkyAhead, "data\\textures\\nebular_bk.jpg", TEX_MIPMAP, 1},
    {kNebulaSkySlot + kSkyLeft, "data\\textures\\nebular_ft.jpg", TEX_MIPMAP, 1},
    {kNebulaSkySlot + kSkyRight, "data\\textures\\nebular_rt.jpg", TEX_MIPMAP, 1},
    {kNebulaSkySlot + kSkyAbove, "data\\textures\\nebular_up.jpg", TEX_MIPMAP, 1},
    {kNebulaSkySlot + kSkyBelow, "data\\textures\\nebular_ft.jpg", TEX_MIPMAP, 1},
    {kModuleHullSlot, "data\\textures\\discobasis_0.jpg", TEX_MIPMAP, 0},
    {kModuleWingSlot, "data\\textures\\discobasis_1.jpg", TEX_MIPMAP, 0},
    {kHullPlatingSlot, "data\\textures\\discobasis_2.jpg", TEX_MIPMAP, 0},
    {kGirderSlot, "data\\textures\\discobasis_3.jpg", TEX_MIPMAP, 0},
    {kRingLightSlot, "data\\textures\\discobasis_4.jpg", TEX_MIPMAP, 0},
    {kMirrorBallSlot, "data\\textures\\discobasis_5.jpg", TEX_MIPMAP, 0},
};
constexpr int kCatalogueRows = sizeof kTextureCatalogue / sizeof kTextureCatalogue[0];
static_assert(kCatalogueRows == 33, "the catalogue loads 33 textures");

// The file name of a picture path: what follows its last backslash.
inline const char* PictureFileName(const char* path) {
    const char* slash = std::strrchr(path, '\\');
    return slash ? slash + 1 : path;
}

// The catalogue row that loads `slot`, or null when the catalogue puts nothing there.
constexpr const CatalogueRow* FindCatalogueRow(int slot) {
    for (const CatalogueRow& row : kTextureCatalogue)
        if (row.slot == slot)
            return &row;
    return nullptr;
}
