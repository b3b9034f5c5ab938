// The frame's keys through the input: Escape in every polled frame, and one screenshot
// per press of S however long it is held, of the picture drawn in the frame of the press.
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
#include "runtime/Timeline.h"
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

// The frames' picture: one solid colour, the test's choice for each frame.
unsigned char frameColour[3];

void DrawFrameColour() {
    glDisable(GL_SCISSOR_TEST);
    glClearColor(frameColour[0] / 255.0f, frameColour[1] / 255.0f, frameColour[2] / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}
void DrawNothing() {}

// The timeline of the first scene's time with the test's picture in the scene's place.
const TimelineRoutines kColourFrames = {DrawFrameColour, DrawNothing, DrawNothing,
                                        DrawNothing,     DrawNothing, DrawNothing,
                                        DrawNothing,     DrawNothing, TerminateApplication};

class UpdateKeysTest : public EffectGLTest {
  protected:
    void SetUp() override {
        EffectGLTest::SetUp();
        std::memset(heldKeys, 0, sizeof heldKeys);
        SetInputSystemFactory(CreateHeld);
        std::filesystem::create_directories("data/shots");
        window.width = kWidth;
        window.height = kHeight;
        texManager.log = &log;
        texManager.window = &window;
        demo.log = &log;
        demo.window = &window;
        input.log = &log;
        input.Create();
        objects.input = &input;
        timelineRoutines = kColourFrames;
        SetFrameColour(0, 0, 0);
        StartClock();
    }
    void TearDown() override {
        timelineRoutines = kDemoTimelineRoutines;
        objects.input = nullptr;
        demo.log = nullptr;
        demo.window = nullptr;
        SetInputSystemFactory(nullptr);
        EffectGLTest::TearDown();
    }
    static void SetFrameColour(unsigned char r, unsigned char g, unsigned char b) {
        frameColour[0] = r;
        frameColour[1] = g;
        frameColour[2] = b;
    }
    // One frame as the message loop runs it, on a driver that keeps nothing of the back
    // buffer over a swap (it is left magenta); the number of shots after it.
    int Frame() {
        clock.AdvanceMilliseconds(16.0);
        Update();
        Draw();
        SwapSurfaceBuffers(&context);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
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

// The shot is the picture of the frame in which S went down, read before its swap: not
// the frame before, nor what the driver left in the back buffer after that swap.
TEST_F(UpdateKeysTest, TheShotIsThePictureDrawnInTheFrameOfThePress) {
    SetFrameColour(200, 0, 0);
    EXPECT_EQ(Frame(), 0);
    heldKeys[31] = 0x80;
    SetFrameColour(0, 150, 40);
    ASSERT_EQ(Frame(), 1);
    const std::vector<unsigned char> drawn = ReadFileBytes("data/shots/VemtraShot_000.tga");
    SetFrameColour(0, 0, 220); // still held: no second shot, the first unchanged
    EXPECT_EQ(Frame(), 1);
    EXPECT_EQ(ReadFileBytes("data/shots/VemtraShot_000.tga"), drawn);

    ASSERT_EQ(drawn.size(), 18u + kWidth * kHeight * 3u);
    size_t otherPixels = 0;
    for (size_t i = 18; i < drawn.size(); i += 3)
        otherPixels += drawn[i] != 40 || drawn[i + 1] != 150 || drawn[i + 2] != 0; // B, G, R
    EXPECT_EQ(otherPixels, 0u);
    EXPECT_EQ(CountLines("TEXM: Taken Shot 'data\\shots\\VemtraShot_000.tga'"), 1);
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
