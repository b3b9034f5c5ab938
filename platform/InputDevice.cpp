// The real input layer on SDL2: the keyboard state mapped to DirectInput key codes and
// the relative mouse state with its wheel. SDL keeps both up to date while the message
// loop takes events; a read pumps the queue once more so that the state is fresh. A
// key pressed since the last read counts as down even when it is up again: the demo
// reads once a frame, and a viewer's short press (50 ms) can fall between two reads
// of a slow frame. SDL never reports a device as lost: when the window loses the
// keyboard focus SDL lets every key go up, which is what the demo should see. Main
// thread only; the reads allocate nothing.
#include "platform/InputDevice.h"

#include <SDL2/SDL.h>

#include <atomic>
#include <cstring>

namespace {

InputSystemFactory installedFactory = nullptr;

void PumpIfRunning() {
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_PumpEvents();
}

class SdlKeyboard : public InputDevice {
  public:
    SdlKeyboard() { SDL_AddEventWatch(WatchPresses, this); }
    ~SdlKeyboard() override { SDL_DelEventWatch(WatchPresses, this); }
    int32_t SetDataFormat() override { return kInputOk; }
    int32_t SetCooperativeLevel(PlatformWindow*, int) override { return kInputOk; }
    int32_t Acquire() override {
        if (!acquired_)
            for (std::atomic<bool>& pressed : pressed_) // presses count from the moment of acquiring
                pressed.store(false, std::memory_order_relaxed);
        acquired_ = true;
        return kInputOk;
    }
    int32_t Unacquire() override {
        acquired_ = false;
        return kInputOk;
    }
    int32_t GetDeviceState(int size, void* state) override {
        if (!acquired_)
            return kInputNotAcquired;
        if (size != kInputKeyboardStateSize || !state)
            return kInputFailed;
        PumpIfRunning();
        auto* keys = static_cast<unsigned char*>(state);
        std::memset(keys, 0, kInputKeyboardStateSize);
        int count = 0;
        const Uint8* down = SDL_GetKeyboardState(&count);
        for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
            const bool pressed = pressed_[scancode].exchange(false, std::memory_order_relaxed);
            if (!pressed && !(down && scancode < count && down[scancode]))
                continue;
            const int code = KeyCodeForScancode(scancode);
            if (code)
                keys[code] = 0x80;
        }
        return kInputOk;
    }

  private:
    // Key presses arrive as events while the queue is pumped; each is kept until the
    // next read.
    static int WatchPresses(void* self, SDL_Event* event) {
        if (event->type == SDL_KEYDOWN && !event->key.repeat) {
            const int scancode = event->key.keysym.scancode;
            if (scancode >= 0 && scancode < SDL_NUM_SCANCODES)
                static_cast<SdlKeyboard*>(self)->pressed_[scancode].store(true, std::memory_order_relaxed);
        }
        return 0;
    }
    bool acquired_ = false;
    std::atomic<bool> pressed_[SDL_NUM_SCANCODES] = {};
};

class SdlMouse : public InputDevice {
  public:
    SdlMouse() { SDL_AddEventWatch(WatchWheel, this); }
    ~SdlMouse() override { SDL_DelEventWatch(WatchWheel, this); }
    int32_t SetDataFormat() override { return kInputOk; }
    int32_t SetCooperativeLevel(PlatformWindow*, int) override { return kInputOk; }
    int32_t Acquire() override {
        if (!acquired_) {
            // Motion and wheel count from the moment of acquiring.
            SDL_GetRelativeMouseState(nullptr, nullptr);
            wheel_ = 0;
        }
        acquired_ = true;
        return kInputOk;
    }
    int32_t Unacquire() override {
        acquired_ = false;
        return kInputOk;
    }
    int32_t GetDeviceState(int size, void* state) override {
        if (!acquired_)
            return kInputNotAcquired;
        if (size != kInputMouseStateSize || !state)
            return kInputFailed;
        PumpIfRunning();
        InputMouseState mouse;
        int x = 0;
        int y = 0;
        const Uint32 buttons = SDL_GetRelativeMouseState(&x, &y);
        mouse.x = x;
        mouse.y = y;
        mouse.wheel = wheel_.exchange(0);
        mouse.buttons[0] = (buttons & SDL_BUTTON_LMASK) ? 0x80 : 0;
        mouse.buttons[1] = (buttons & SDL_BUTTON_RMASK) ? 0x80 : 0;
        mouse.buttons[2] = (buttons & SDL_BUTTON_MMASK) ? 0x80 : 0;
        mouse.buttons[3] = (buttons & SDL_BUTTON_X1MASK) ? 0x80 : 0;
        std::memcpy(state, &mouse, sizeof mouse);
        return kInputOk;
    }

  private:
    // Wheel steps arrive as events only; they are added up between two reads
    // (120 per notch, as the standard mouse state counts them).
    static int WatchWheel(void* self, SDL_Event* event) {
        if (event->type == SDL_MOUSEWHEEL)
            static_cast<SdlMouse*>(self)->wheel_ += event->wheel.y * 120;
        return 0;
    }
    bool acquired_ = false;
    std::atomic<int32_t> wheel_{0};
};

class SdlInputSystem : public InputSystem {
  public:
    int32_t CreateDevice(InputDeviceKind kind, InputDevice** device) override {
        if (!device)
            return kInputFailed;
        if (kind == InputDeviceKind::Keyboard)
            *device = new SdlKeyboard;
        else
            *device = new SdlMouse;
        return kInputOk;
    }
};

int32_t CreateSdlInputSystem(void*, InputSystem** system) {
    if (!system)
        return kInputFailed;
    *system = new SdlInputSystem;
    return kInputOk;
}

} // namespace

int32_t CreateInputSystem(void* instance, InputSystem** system) {
    if (system)
        *system = nullptr;
    return installedFactory ? installedFactory(instance, system) : CreateSdlInputSystem(instance, system);
}

void SetInputSystemFactory(InputSystemFactory factory) {
    installedFactory = factory;
}
