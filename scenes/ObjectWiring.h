// What every object of the demo is handed when it is made: the log, the texture manager
// and the screen size (the picture area). Start-up hands it to each object it makes and
// the frame update a new screen size to every object; tools and tests that build objects
// outside a run hand their own. Values of one object alone (its position, its shape) are
// set where it is made.
//
// What each class takes is written once below, as the fields it sets: a class without a
// line here does not compile with HandWiring, and a field renamed or gone breaks the
// build where its line sets it. Beside the object table, which names every class.
#pragma once

#include "scenes/DemoState.h"

class Log;
class TextureManager;

struct ObjectWiring {
    Log* log = nullptr;                   // not owned
    TextureManager* texManager = nullptr; // not owned
    int screenWidth = 0;                  // pixels
    int screenHeight = 0;
};

// The parts of the wiring; an object takes one or more of them.
enum WiringPart : unsigned {
    kNoWiring = 0,
    kWiringLog = 1,        // the field log
    kWiringTexManager = 2, // the field texManager
    kWiringScreenSize = 4, // the fields screenWidth and screenHeight
};

// What an object of class T takes; every class of the table says so below.
template <typename T> constexpr unsigned kWiringOf = kNoWiring;

// Every effect draws in 2D; those that draw pictures also bind the manager's slots.
constexpr unsigned kEffectWiring = kWiringLog | kWiringScreenSize;
constexpr unsigned kPictureEffectWiring = kEffectWiring | kWiringTexManager;

// clang-format off
template <> constexpr unsigned kWiringOf<TextureManager>     = kWiringLog;
template <> constexpr unsigned kWiringOf<CiAviPlayer>        = kWiringLog;
template <> constexpr unsigned kWiringOf<TextureFont>        = kWiringLog | kWiringTexManager | kWiringScreenSize;
template <> constexpr unsigned kWiringOf<fxGLwheel>          = kEffectWiring;
template <> constexpr unsigned kWiringOf<fxGLtvsnow>         = kPictureEffectWiring;
template <> constexpr unsigned kWiringOf<fxGLdesignlines>    = kEffectWiring;
template <> constexpr unsigned kWiringOf<fxGLskybox>         = kPictureEffectWiring;
template <> constexpr unsigned kWiringOf<Font3d>             = kWiringLog;
template <> constexpr unsigned kWiringOf<CiLight>            = kWiringLog;
template <> constexpr unsigned kWiringOf<Ci3dObjects>        = kWiringLog;
template <> constexpr unsigned kWiringOf<CiStencilSplitter>  = kWiringLog;
template <> constexpr unsigned kWiringOf<fxGLplasma>         = kEffectWiring;
template <> constexpr unsigned kWiringOf<fxGLplanes>         = kPictureEffectWiring;
template <> constexpr unsigned kWiringOf<fxGLfractal>        = kEffectWiring;
template <> constexpr unsigned kWiringOf<fxGLscroll>         = kPictureEffectWiring;
template <> constexpr unsigned kWiringOf<CiFog>              = kWiringLog;
template <> constexpr unsigned kWiringOf<fxGLwobble>         = kPictureEffectWiring;
template <> constexpr unsigned kWiringOf<fxGLparticlesystem> = kEffectWiring;
template <> constexpr unsigned kWiringOf<fxGLheightmorph>    = kEffectWiring;
template <> constexpr unsigned kWiringOf<DxInput>            = kWiringLog;
template <> constexpr unsigned kWiringOf<CiCamera>           = kWiringLog;
template <> constexpr unsigned kWiringOf<CiCelShader>        = kWiringLog;
template <> constexpr unsigned kWiringOf<fxGLfader>          = kEffectWiring;
template <> constexpr unsigned kWiringOf<fxGLshake>          = kEffectWiring;
// clang-format on

// Hands the screen size to an object that draws in 2D; other objects take nothing.
template <typename T> void HandScreenSize(T& object, int width, int height) {
    static_assert(kWiringOf<T> != kNoWiring, "say in ObjectWiring.h what this class takes");
    if constexpr ((kWiringOf<T> & kWiringScreenSize) != 0) {
        object.screenWidth = width;
        object.screenHeight = height;
    }
}

// Hands an object every part of the wiring its class takes.
template <typename T> void HandWiring(T& object, const ObjectWiring& wiring) {
    static_assert(kWiringOf<T> != kNoWiring, "say in ObjectWiring.h what this class takes");
    if constexpr ((kWiringOf<T> & kWiringLog) != 0)
        object.log = wiring.log;
    if constexpr ((kWiringOf<T> & kWiringTexManager) != 0)
        object.texManager = wiring.texManager;
    HandScreenSize(object, wiring.screenWidth, wiring.screenHeight);
}
