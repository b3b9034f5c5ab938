// What every object of the demo is handed when it is made: the log, the texture manager
// and the screen size (the picture area). Start-up hands it to each object it makes and
// the frame update a new screen size to every object; tools and tests that build objects
// outside a run hand their own. An object takes what it has a field for: every object a
// log, the objects that draw pictures the texture manager (texManager), the objects that
// draw in 2D the screen size (screenWidth, screenHeight). Values of one object alone
// (its position, its shape) are set where it is made.
#pragma once

#include <type_traits>
#include <utility>

class Log;
class TextureManager;

struct ObjectWiring {
    Log* log = nullptr;                   // not owned
    TextureManager* texManager = nullptr; // not owned
    int screenWidth = 0;                  // pixels
    int screenHeight = 0;
};

namespace object_wiring {

// Whether an object has the field; the object's class must be complete (the sizeof
// refuses a forward declaration, which would otherwise read as "no such field").
template <typename T, typename = void> struct TakesTextures : std::false_type {};
template <typename T>
struct TakesTextures<T, std::void_t<decltype(std::declval<T&>().texManager)>> : std::true_type {};
template <typename T, typename = void> struct TakesScreenSize : std::false_type {};
template <typename T>
struct TakesScreenSize<
    T, std::void_t<decltype(std::declval<T&>().screenWidth), decltype(std::declval<T&>().screenHeight)>>
    : std::true_type {};

} // namespace object_wiring

// Hands the screen size to an object that draws in 2D; other objects take nothing.
template <typename T> void HandScreenSize(T& object, int width, int height) {
    static_assert(sizeof(T) > 0, "the object's class must be complete here");
    if constexpr (object_wiring::TakesScreenSize<T>::value) {
        object.screenWidth = width;
        object.screenHeight = height;
    }
}

// Hands an object everything of the wiring it has a field for.
template <typename T> void HandWiring(T& object, const ObjectWiring& wiring) {
    static_assert(sizeof(T) > 0, "the object's class must be complete here");
    object.log = wiring.log;
    if constexpr (object_wiring::TakesTextures<T>::value)
        object.texManager = wiring.texManager;
    HandScreenSize(object, wiring.screenWidth, wiring.screenHeight);
}
