// The real keyboard layer on SDL's events: a key pressed and let go between two reads of
// a slow frame is down in the next read, once; a held key's repeats and a press before
// the keyboard was acquired are not presses.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "platform/InputDevice.h"

namespace {

TEST(SdlKeyboard, APressBetweenTwoReadsIsDownInTheNextReadOnce) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SetInputSystemFactory(nullptr);
    InputSystem* system = nullptr;
    ASSERT_GE(CreateInputSystem(nullptr, &system), 0);
    InputDevice* keyboard = nullptr;
    ASSERT_GE(system->CreateDevice(InputDeviceKind::Keyboard, &keyboard), 0);
    auto push = [](Uint32 type, SDL_Scancode scancode, bool repeat) {
        SDL_Event event = {};
        event.type = type;
        event.key.keysym.scancode = scancode;
        event.key.repeat = repeat ? 1 : 0;
        SDL_PushEvent(&event);
    };
    unsigned char keys[kInputKeyboardStateSize];
    auto read = [&] {
        EXPECT_EQ(keyboard->GetDeviceState(sizeof keys, keys), kInputOk);
        return std::vector<int>{keys[31], keys[1]}; // S, Escape
    };

    push(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, false); // before acquiring
    push(SDL_KEYUP, SDL_SCANCODE_ESCAPE, false);
    keyboard->Acquire();
    EXPECT_EQ(read(), (std::vector<int>{0, 0}));
    push(SDL_KEYDOWN, SDL_SCANCODE_S, false);
    push(SDL_KEYUP, SDL_SCANCODE_S, false);
    EXPECT_EQ(read(), (std::vector<int>{0x80, 0})) << "the short press of S";
    EXPECT_EQ(read(), (std::vector<int>{0, 0})) << "read once";
    push(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, true);
    EXPECT_EQ(read(), (std::vector<int>{0, 0})) << "a repeat is not a press";
    push(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, false);
    push(SDL_KEYUP, SDL_SCANCODE_ESCAPE, false);
    EXPECT_EQ(read(), (std::vector<int>{0, 0x80})) << "the short press of Escape";

    delete keyboard;
    delete system;
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

} // namespace
