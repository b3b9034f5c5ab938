// The input layer under DxInput: a main object that opens a keyboard and a mouse
// device, each with the small contract DxInput relies on (data format, cooperation
// with the window, acquire, state reads with a distinct answer for lost input).
//
// The real layer reads SDL's keyboard state, mapped to DirectInput key codes (Escape 1,
// S 31, ...), and SDL's relative mouse state. Tests install a layer of their own with
// SetInputSystemFactory to drive lost devices and failing steps. Main thread only.
#pragma once

#include <cstdint>

class PlatformWindow;

// Results: 0 or positive is success, negative is failure.
constexpr int32_t kInputOk = 0;
constexpr int32_t kInputFailed = static_cast<int32_t>(0x80004005u);
// The device was lost (for example taken by another program); re-acquire it.
constexpr int32_t kInputLost = static_cast<int32_t>(0x8007001Eu);
// The device is not acquired; reads fail until it is.
constexpr int32_t kInputNotAcquired = static_cast<int32_t>(0x8007000Cu);

// Cooperation flags of SetCooperativeLevel.
constexpr int kInputExclusive = 1;
constexpr int kInputNonExclusive = 2;
constexpr int kInputForeground = 4;
constexpr int kInputBackground = 8;

// The 16-byte mouse state: relative motion since the last read and four buttons
// (bit 7 set while pressed).
struct InputMouseState {
    int32_t x = 0;
    int32_t y = 0;
    int32_t wheel = 0;
    uint8_t buttons[4] = {};
};
static_assert(sizeof(InputMouseState) == 16, "the mouse state is 16 bytes");

constexpr int kInputKeyboardStateSize = 256;
constexpr int kInputMouseStateSize = static_cast<int>(sizeof(InputMouseState));

enum class InputDeviceKind { Keyboard, Mouse };

class InputDevice {
  public:
    virtual ~InputDevice() = default;
    // Chooses the state layout: 256 key bytes for the keyboard, InputMouseState for the mouse.
    virtual int32_t SetDataFormat() = 0;
    virtual int32_t SetCooperativeLevel(PlatformWindow* window, int flags) = 0;
    virtual int32_t Acquire() = 0;
    virtual int32_t Unacquire() = 0;
    // Fills `size` bytes of `state`; kInputLost when the device was lost.
    virtual int32_t GetDeviceState(int size, void* state) = 0;
};

class InputSystem {
  public:
    virtual ~InputSystem() = default;
    virtual int32_t CreateDevice(InputDeviceKind kind, InputDevice** device) = 0;
};

// Creates the main object; a negative result and no object on failure.
int32_t CreateInputSystem(void* instance, InputSystem** system);

// Tests replace the layer; nullptr restores the real one.
using InputSystemFactory = int32_t (*)(void* instance, InputSystem** system);
void SetInputSystemFactory(InputSystemFactory factory);

// The DirectInput key code (1 to 237) of an SDL scancode, or 0 for a key without one.
int KeyCodeForScancode(int scancode);
