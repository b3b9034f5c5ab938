// DxInput: creation step by step with Try/Failed/Success lines, the per-frame poll
// with the lost-device path, and the release in the fixed order.
#include "scene/DxInput.h"

#include "app/Log.h"
#include "platform/MessageBox.h"

namespace {

constexpr char kBoxCaption[] = "DirectInput Error";

} // namespace

DxInput::DxInput() = default;

DxInput::~DxInput() {
    Release();
}

// The text goes through "%s", so a percent sign in it is printed as it stands and not read as a
// format.
void DxInput::Message(const char* text) {
    if (log)
        log->Message("%s", text);
}

// Judges the step just made by the member result, so the caller must store the step's code there
// first. Negative means failure, as with an HRESULT; 0 and positive codes such as 1 count as
// success. A failure is logged and shown in a message box before true is returned.
bool DxInput::Failed(const char* what, const char* boxText) {
    if (result >= 0) {
        if (log)
            log->Message("DXIN: Success to %s", what);
        return false;
    }
    if (log)
        log->Message("DXIN: Failed to %s", what);
    ShowMessageBox(kBoxCaption, boxText, MessageBoxIcon::Error);
    return true;
}

// Stops at the first failed step with 0 and returns 1 at the end. Objects made before a failure
// stay in their members until Release, which copes with a partly built set.
int DxInput::Create() {
    Message("DXIN: Try to Create DirectInput MainObject");
    result = CreateInputSystem(hinstance, &directInput);
    if (Failed("Create DirectInput MainObject", "Could not create main DInput object"))
        return 0;

    Message("DXIN: Try to Create Keyboard MainObject");
    result = directInput->CreateDevice(InputDeviceKind::Keyboard, &keyboard);
    if (Failed("Create Keyboard MainObject", "Could not create Keyboard DInput object"))
        return 0;
    Message("DXIN: Try to Set Keyboard DataFormat");
    result = keyboard->SetDataFormat();
    if (Failed("Set Keyboard DataFormat", "Could not set Keyboard dataformat"))
        return 0;
    Message("DXIN: Try to Set Keyboard Behaviour");
    // Foreground access ends when the window loses the focus, which is how the keyboard comes to
    // be lost and why Poll acquires it again. The mouse is set to background access below.
    result = keyboard->SetCooperativeLevel(hwnd, kInputNonExclusive | kInputForeground);
    if (Failed("Set Keyboard Behaviour", "Could not set Keyboard behaviour"))
        return 0;
    result = keyboard->Acquire(); // not looked at: a later poll re-acquires a lost keyboard

    Message("DXIN: Try to Create Mouse MainObject");
    result = directInput->CreateDevice(InputDeviceKind::Mouse, &mouseDevice);
    if (Failed("Create Mouse MainObject", "Could not create Mouse DInput object"))
        return 0;
    Message("DXIN: Try to Set Mouse DataFormat");
    result = mouseDevice->SetDataFormat();
    if (Failed("Set Mouse DataFormat", "Could not set Mouse dataformat"))
        return 0;
    Message("DXIN: Try to Set Mouse Behaviour");
    result = mouseDevice->SetCooperativeLevel(hwnd, kInputNonExclusive | kInputBackground);
    if (Failed("Set Mouse Behaviour", "Could not set Mouse behaviour"))
        return 0;
    result = mouseDevice->Acquire();
    result = mouseDevice->GetDeviceState(kInputMouseStateSize, &mouse);
    return 1;
}

void DxInput::Poll() {
    if (keyboard) {
        result = keyboard->GetDeviceState(kInputKeyboardStateSize, keys);
        // Just the lost code leads to a new Acquire; other failures pass without a message. After
        // a successful Acquire the state is not read again here, so fresh keys arrive with the
        // next Poll.
        if (result == kInputLost) {
            Message("DXIN: Keyboard has been Lost");
            Message("DXIN: Try to ReAcquire Keyboard");
            result = keyboard->Acquire();
            if (result < 0) {
                Message("DXIN: Failed to ReAcquire Keyboard");
                ShowMessageBox(kBoxCaption, "Keyboard has been lost", MessageBoxIcon::Error);
                // This drops the mouse and the main object too, so the mouse block below finds a
                // null pointer and is skipped.
                Release();
            } else {
                Message("DXIN: Success to ReAcquire Keyboard");
            }
        }
    }
    if (mouseDevice) {
        result = mouseDevice->GetDeviceState(kInputMouseStateSize, &mouse);
        if (result == kInputLost) {
            result = mouseDevice->Acquire();
            if (result < 0) {
                Message("DXIN: Failed to ReAcquire Mouse");
                ShowMessageBox(kBoxCaption, "Mouse has been lost", MessageBoxIcon::Error);
                Release();
            } else {
                Message("DXIN: Success to ReAcquire Mouse");
            }
        }
    }
    lastMouseMotion[0] = mouse.x;
    lastMouseMotion[1] = mouse.y;
    lastMouseMotion[2] = mouse.wheel;
}

int DxInput::KeyDown(int code) const {
    if (code < 0 || code > 255)
        return 0;
    // The top bit alone marks a key as down: 0x81 gives 0x80, 0x7F gives 0.
    return (keys[code] & 0x80) ? 0x80 : 0;
}

// Devices go before the main object that created them, and are unacquired before deletion. Nulled
// pointers let the destructor call this again after a failed Poll without deleting twice.
void DxInput::Release() {
    if (keyboard) {
        Message("DXIN: Kill Keyboard");
        keyboard->Unacquire();
        delete keyboard;
        keyboard = nullptr;
    }
    if (mouseDevice) {
        Message("DXIN: Kill Mouse");
        mouseDevice->Unacquire();
        delete mouseDevice;
        mouseDevice = nullptr;
    }
    if (directInput) {
        Message("DXIN: Release DirectInput MainObject");
        delete directInput;
        directInput = nullptr;
    }
}
