// DxInput: the keyboard and the mouse, read once per frame through the input layer
// (platform/InputDevice.h). Start-up creates it first of all objects; the frame update
// polls it and asks KeyDown about Escape (1) and S (31), using keyLatch for the
// once-per-press screenshot key. The mouse is opened and read but nothing acts on it.
// Every step is logged with "DXIN"; every failure also shows a "DirectInput Error"
// box. Main thread only; Poll allocates nothing.
#pragma once

#include <cstdint>

#include "platform/InputDevice.h"

class Log;
class PlatformWindow;

class DxInput {
  public:
    DxInput();
    ~DxInput();
    DxInput(const DxInput&) = delete;
    DxInput& operator=(const DxInput&) = delete;

    // 1 when both devices are open, 0 at the first failure (what was opened stays).
    int Create();
    // Reads both devices; a lost device is re-acquired, or everything is released.
    void Poll();
    // 0x80 while the key with DirectInput code `code` (0 to 255) is down, else 0.
    int KeyDown(int code) const;
    // Lets go of the devices and the main object, each with its log line.
    void Release();

    unsigned char keys[256] = {};    // one byte per key code, bit 7 set while down
    int32_t keyLatch[256] = {};      // once-per-press flags for the callers
    int32_t lastMouseMotion[3] = {}; // x, y, wheel of the last poll
    InputMouseState mouse;
    void* hinstance = nullptr;
    PlatformWindow* hwnd = nullptr;
    Log* log = nullptr;
    InputSystem* directInput = nullptr;
    InputDevice* keyboard = nullptr;
    InputDevice* mouseDevice = nullptr;
    int32_t result = 0;

  private:
    // Logs the failure, shows the box and answers whether `result` failed.
    bool Failed(const char* what, const char* boxText);
    void Message(const char* text);
};
