// The frame update's keys through the input: Escape in every polled frame, and one
// screenshot per press of S however long it is held.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ShellState.h"
#include "app/WindowGL.h"
#include "platform/InputDevice.h"
#include "runtime/Demo.h"
#include "runtime/Clock.h"
#include "scene/CiCamera.h"
#include "scene/DxInput.h"
#include "scenes/DemoState.h"
#include "tests/gl/fxGLeffectFixture.h"

namespace {

unsigned char heldKeys[256];

class HeldKeyboard : public InputDevice {
  public:
    int32_t SetDataFormat() override { return kInputOk; }
    int32_t SetCooperativeLevel(PlatformWindow*, int) override { return kInputOk; }
    int32_t Acquire() override { return kInputOk; }
    int32_t Unacquire() override { return kInputOk; }
    int32_t GetDeviceState(int size, void* state) override {
        if (size == kInputKeyboardStateSize)
            std::memcpy(state, heldKeys, sizeof heldKeys);
        else
            std::memset(state, 0, static_cast<size_t>(size));
        return kInputOk;
    }
};

class HeldSystem : public InputSystem {
  public:
    int32_t CreateDevice(InputDeviceKind, InputDevice** device) override {
        *device = new HeldKeyboard;
        return kInputOk;
    }
};

int32_t CreateHeld(void*, InputSystem** system) {
    *system = new HeldSystem;
    return kInputOk;
}

class UpdateKeysTest : public EffectGLTest {
  protected:
    void SetUp() override {
        EffectGLTest::SetUp();
        std::memset(heldKeys, 0, sizeof heldKeys);
        SetInputSystemFactory(CreateHeld);
        std::filesystem::create_directories("data/shots");
        window.width = kWidth;
        window.height = kHeight;
        textures.log = &log;
        textures.window = &window;
        demo.log = &log;
        demo.window = &window;
        input.log = &log;
        input.Create();
        objects.input = &input;
        StartClock();
    }
    void TearDown() override {
        objects.input = nullptr;
        demo.log = nullptr;
        demo.window = nullptr;
        SetInputSystemFactory(nullptr);
        EffectGLTest::TearDown();
    }
    int Frame() {
        clock.AdvanceMilliseconds(16.0);
        Update();
        return static_cast<int>(std::distance(std::filesystem::directory_iterator("data/shots"),
                                              std::filesystem::directory_iterator{}));
    }
    int CountLines(const std::string& text) {
        int n = 0;
        for (const std::string& line : ReadLogLines())
            n += line == text;
        return n;
    }
    SteppedClock clock;
    WindowGL window;
    DxInput input;
};

TEST_F(UpdateKeysTest, HoldingSTakesOneShotPerPress) {
    EXPECT_EQ(Frame(), 0);
    heldKeys[31] = 0x80;
    for (int frame = 0; frame < 20; ++frame)
        EXPECT_EQ(Frame(), 1);
    EXPECT_EQ(input.keyLatch[31], 1);
    heldKeys[31] = 0;
    EXPECT_EQ(Frame(), 1);
    EXPECT_EQ(input.keyLatch[31], 0);
    heldKeys[31] = 0x80;
    EXPECT_EQ(Frame(), 2);
    EXPECT_TRUE(std::filesystem::exists("data/shots/VemtraShot_001.tga"));
}

TEST_F(UpdateKeysTest, EscapeEndsTheDemoInEveryPolledFrame) {
    shell.keepRunning = 1;
    Frame();
    EXPECT_EQ(CountLines("DXIN: 'ESC' pressed"), 0);
    EXPECT_EQ(shell.keepRunning, 1);
    heldKeys[1] = 0x80;
    for (int frame = 0; frame < 3; ++frame)
        Frame();
    EXPECT_EQ(CountLines("DXIN: 'ESC' pressed"), 3);
    EXPECT_EQ(shell.keepRunning, 0);
}

TEST_F(UpdateKeysTest, TheCameraGetsTheFrameDelta) {
    CiCamera camera;
    objects.camera = &camera;
    Frame();
    clock.AdvanceMilliseconds(20.7);
    Update();
    objects.camera = nullptr;
    EXPECT_EQ(camera.frameDelta, 20.0f); // whole milliseconds
}

} // namespace
