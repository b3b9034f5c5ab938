// The texture slots of the demo, named after the picture each one holds. The catalogue
// loads the pictures into these slots at start-up; effects, scenes, the fonts and the
// mesh display lists bind them by these names, the mesh generator writes the mesh
// materials' slots into the tables with them. Constants only: the build-time tools
// include this header without linking the demo.
#pragma once

constexpr int kLoadingScreenSlot = 0; // loading.jpg, loaded before the catalogue
constexpr int kFontSlot = 1;          // font.jpg: the texture font; scene 3's lattice too
constexpr int kWaterSlot = 2;         // water.jpg, scene 1's water layers
constexpr int kMountainsSlot = 3;     // berge.jpg, bound before BERGE_3D is called
constexpr int kEnvironmentSlot = 4;   // envi1.jpg, sphere-mapped on scene 2's solid blobs
constexpr int kFrameSlot = 5;         // rahmen.jpg, the picture frame added to the screen
constexpr int kFrameMaskSlot = 6;     // rahmen_maske.jpg, multiplied in before the frame
constexpr int kGreetingsSlot = 7;     // greets.jpg, scene 3's scrolling columns
constexpr int kCreditsSlot = 8;       // credits.jpg, added by the wobble
constexpr int kCreditsMaskSlot = 9;   // credits_maske.jpg, multiplied in before the credits
constexpr int kFilterSlot = 11;       // filter2.jpg, the darkening filter over every scene
constexpr int kTitle1Slot = 15;       // intro1.jpg to intro3.jpg: scene 1's title pictures
constexpr int kTitle2Slot = 16;
constexpr int kTitle3Slot = 17;

// The cave's four materials (cave_0.jpg to cave_3.jpg), bound by the CAVE_3D list.
constexpr int kCaveVeinsSlot = 20;
constexpr int kCaveRockSlot = 21;
constexpr int kCaveCrystalSlot = 22;
constexpr int kCaveWetStoneSlot = 23;
// The cave's texture references in material order: the slot each one binds. The mesh
// generator writes them into the tables, the CAVE_3D builder writes them again.
constexpr int kCaveMaterialSlots[] = {kCaveVeinsSlot, kCaveRockSlot, kCaveCrystalSlot, kCaveWetStoneSlot};

// The sky box's two sets of six faces: a set's face k is in slot first + k, in the order
// of SkyFace. The dusk sky (tornsky*.jpg) has no pictures above and below: those slots
// stay empty. The nebula (nebular_*.jpg) has nebular_ft.jpg behind, left and below.
constexpr int kDuskSkySlot = 40;
constexpr int kNebulaSkySlot = 30;
enum SkyFace { kSkyBehind = 0, kSkyAhead = 1, kSkyLeft = 2, kSkyRight = 3, kSkyAbove = 4, kSkyBelow = 5 };

// The TV snow's own texture: the effect creates it; the catalogue puts nothing here.
constexpr int kTvSnowSlot = 50;

// The space structure's six materials (discobasis_0.jpg to discobasis_5.jpg), bound by
// the SPACE_3D list; the mirror ball is drawn sphere-mapped.
constexpr int kModuleHullSlot = 60;
constexpr int kModuleWingSlot = 61;
constexpr int kHullPlatingSlot = 62;
constexpr int kGirderSlot = 63;
constexpr int kRingLightSlot = 64;
constexpr int kMirrorBallSlot = 65;
// The space structure's texture references in material order (the mirror ball first); the
// mesh generator and the SPACE_3D builder write them, and the material bound from the
// sphere-mapped slot switches texture-coordinate generation on.
constexpr int kSpaceMaterialSlots[] = {kMirrorBallSlot,  kModuleHullSlot, kModuleWingSlot,
                                       kHullPlatingSlot, kGirderSlot,     kRingLightSlot};
constexpr int kSphereMappedSlot = kMirrorBallSlot;
