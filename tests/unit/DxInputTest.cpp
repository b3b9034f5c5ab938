// The input: the scancode table, creation with its log lines and boxes, a lost
// keyboard, and release. A scripted input layer stands in for the devices.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/Log.h"
#include "platform/InputDevice.h"
#include "scene/DxInput.h"
#include "tests/support/LinesInOrder.h"
#include "tests/support/TestSupport.h"

namespace {

// What the scripted layer answers; a test fills it before Create.
struct Script {
    // Compared with the number each scripted call hands to Answer, so 0 lets every call succeed; 7
    // and 8 are the mouse's format and behaviour.
    int failStep = 0;            // 1 main object, 2 keyboard, 3 its format, 4 its behaviour, 6 mouse, 7, 8
    // One-shot: GetDeviceState clears it as it reports the loss, so a later read succeeds.
    bool keyboardLost = false;   // the next keyboard read reports lost input
    // Takes effect only on a device that has already reported a loss, so the acquiring done during
    // Create still succeeds when this is set early.
    bool reacquireFails = false; // ... and taking it back fails
    unsigned char keys[256] = {};
    InputMouseState mouse;
    // Counts the input system as well as its devices; 0 after a release means that nothing was
    // leaked or deleted twice.
    int devicesAlive = 0;
};
// Shared by the factory, the system and the devices, whose constructors and destructors change its
// count. Reset it only while none of them is alive, or the count goes wrong.
Script script;

int32_t Answer(int step) {
    return script.failStep == step ? kInputFailed : kInputOk;
}

class ScriptedDevice : public InputDevice {
  public:
    explicit ScriptedDevice(InputDeviceKind kind) : kind_(kind) { ++script.devicesAlive; }
    ~ScriptedDevice() override { --script.devicesAlive; }
    int32_t SetDataFormat() override { return Answer(kind_ == InputDeviceKind::Keyboard ? 3 : 7); }
    int32_t SetCooperativeLevel(PlatformWindow*, int flags) override {
        flags_ = flags;
        return Answer(kind_ == InputDeviceKind::Keyboard ? 4 : 8);
    }
    // lostOnce_ is never cleared, so after a first loss reacquireFails makes each further Acquire
    // on this device fail.
    int32_t Acquire() override { return script.reacquireFails && lostOnce_ ? kInputFailed : kInputOk; }
    int32_t Unacquire() override { return kInputOk; }
    // The caller's size decides how much is copied, so it must not exceed the 256 key bytes or the
    // size of InputMouseState.
    int32_t GetDeviceState(int size, void* state) override {
        if (kind_ == InputDeviceKind::Keyboard) {
            if (script.keyboardLost) {
                script.keyboardLost = false;
                lostOnce_ = true;
                // Returns before the copy: the caller's buffer keeps what it held.
                return kInputLost;
            }
            std::memcpy(state, script.keys, static_cast<size_t>(size));
        } else {
            std::memcpy(state, &script.mouse, static_cast<size_t>(size));
        }
        return kInputOk;
    }
    // Public so that a test can read back the cooperative level that was asked for.
    int flags_ = 0;

  private:
    InputDeviceKind kind_;
    bool lostOnce_ = false;
};

class ScriptedSystem : public InputSystem {
  public:
    ScriptedSystem() { ++script.devicesAlive; }
    ~ScriptedSystem() override { --script.devicesAlive; }
    int32_t CreateDevice(InputDeviceKind kind, InputDevice** device) override {
        // The comparison relies on kInputFailed being negative. On failure the caller's pointer
        // stays unwritten and no device is counted.
        if (Answer(kind == InputDeviceKind::Keyboard ? 2 : 6) < 0)
            return kInputFailed;
        *device = new ScriptedDevice(kind);
        return kInputOk;
    }
};

int32_t CreateScripted(void*, InputSystem** system) {
    if (script.failStep == 1)
        return kInputFailed;
    *system = new ScriptedSystem;
    return kInputOk;
}

class DxInputTest : public ::testing::Test {
  protected:
    // The factory has to be in place before a test calls Create, and the log started before Lines
    // can skip its banner.
    void SetUp() override {
        script = Script{};
        SetInputSystemFactory(CreateScripted);
        log.Start();
        input.log = &log;
    }
    // Runs before the members are destroyed, so input may still hold scripted devices here; they
    // are deleted through their virtual destructors and don't need the factory.
    void TearDown() override { SetInputSystemFactory(nullptr); }
    // The log's entries after the start banner.
    std::vector<std::string> Lines() {
        // Start writes the banner and an empty line, hence the two skipped lines. The log must
        // have been started, or begin() + 2 would pass the end.
        std::vector<std::string> lines = ReadLogLines();
        return std::vector<std::string>(lines.begin() + 2, lines.end());
    }
    // Declaration order matters: input is destroyed first and still logs its releases through the
    // pointer to log, and the scratch directory goes last.
    ScratchDirectory dir;
    MessageBoxCatcher boxes;
    Log log;
    DxInput input;
};

// One "Try" and "Success" pair for each creation step, in order. The failure test takes prefixes
// of this list, so a new step shifts its linesBefore values.
const std::vector<std::string> kCreationLines = {
    "DXIN: Try to Create DirectInput MainObject", "DXIN: Success to Create DirectInput MainObject",
    "DXIN: Try to Create Keyboard MainObject",    "DXIN: Success to Create Keyboard MainObject",
    "DXIN: Try to Set Keyboard DataFormat",       "DXIN: Success to Set Keyboard DataFormat",
    "DXIN: Try to Set Keyboard Behaviour",        "DXIN: Success to Set Keyboard Behaviour",
    "DXIN: Try to Create Mouse MainObject",       "DXIN: Success to Create Mouse MainObject",
    "DXIN: Try to Set Mouse DataFormat",          "DXIN: Success to Set Mouse DataFormat",
    "DXIN: Try to Set Mouse Behaviour",           "DXIN: Success to Set Mouse Behaviour"};

TEST(InputKeyTable, MapsScancodesToDirectInputCodes) {
    // SDL scancodes are the USB usage codes of the keys.
    struct Key {
        const char* name;
        int usage;
        int code;
    };
    // Extended keys lie 128 above their plain counterparts: Return is 28 and Keypad Enter 28 + 128
    // = 156.
    const Key keys[] = {
        {"Escape", 41, 1},      {"S", 22, 31},         {"A", 4, 30},           {"Q", 20, 16},
        {"1", 30, 2},           {"0", 39, 11},         {"Return", 40, 28},     {"Space", 44, 57},
        {"F1", 58, 59},         {"F12", 69, 88},       {"Left Ctrl", 224, 29}, {"Right Alt", 230, 184},
        {"Up", 82, 200},        {"Delete", 76, 211},   {"Keypad 5", 93, 76},   {"Keypad Enter", 88, 156},
        {"Left GUI", 227, 219}, {"ISO extra", 100, 86}};
    for (const Key& key : keys)
        EXPECT_EQ(KeyCodeForScancode(key.usage), key.code) << key.name;
    // Unknown, negative and too large scancodes all give 0, so the lookup has to check the range
    // at both ends.
    EXPECT_EQ(KeyCodeForScancode(0), 0);
    EXPECT_EQ(KeyCodeForScancode(-1), 0);
    EXPECT_EQ(KeyCodeForScancode(100000), 0);
}

TEST_F(DxInputTest, CreateOpensBothDevicesWithItsLogLines) {
    EXPECT_EQ(input.Create(), 1);
    EXPECT_EQ(Lines(), kCreationLines);
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_NE(input.keyboard, nullptr);
    EXPECT_NE(input.mouseDevice, nullptr);
    // The cast holds because CreateScripted is the installed factory and its system creates
    // nothing but ScriptedDevice.
    EXPECT_EQ(static_cast<ScriptedDevice*>(input.keyboard)->flags_, 6);
    EXPECT_EQ(static_cast<ScriptedDevice*>(input.mouseDevice)->flags_, 10);
}

TEST_F(DxInputTest, EachFailingStepLogsShowsItsBoxAndStops) {
    struct Case {
        int step;
        size_t linesBefore; // creation lines written before the failing "Try" line
        const char* failed;
        const char* box;
    };
    const Case cases[] = {
        {1, 0, "DXIN: Failed to Create DirectInput MainObject", "Could not create main DInput object"},
        {2, 2, "DXIN: Failed to Create Keyboard MainObject", "Could not create Keyboard DInput object"},
        {3, 4, "DXIN: Failed to Set Keyboard DataFormat", "Could not set Keyboard dataformat"},
        {4, 6, "DXIN: Failed to Set Keyboard Behaviour", "Could not set Keyboard behaviour"},
        {6, 8, "DXIN: Failed to Create Mouse MainObject", "Could not create Mouse DInput object"},
        {7, 10, "DXIN: Failed to Set Mouse DataFormat", "Could not set Mouse dataformat"},
        {8, 12, "DXIN: Failed to Set Mouse Behaviour", "Could not set Mouse behaviour"},
    };
    for (const Case& c : cases) {
        // A new directory, catcher and log for each case keep its line and box counts apart from
        // those of the case before.
        ScratchDirectory caseDir;
        MessageBoxCatcher caseBoxes;
        script = Script{};
        script.failStep = c.step;
        Log caseLog;
        caseLog.Start();
        {
            // Lives in an inner scope so that its destructor has run before devicesAlive is
            // checked.
            DxInput failing;
            failing.log = &caseLog;
            EXPECT_EQ(failing.Create(), 0) << c.step;
            std::vector<std::string> lines = ReadLogLines();
            // The extra line is the failing step's own "Try". For step 3, linesBefore is 4: two
            // finished pairs, then "Try to Set Keyboard DataFormat", then the failure line.
            std::vector<std::string> expected(kCreationLines.begin(),
                                              kCreationLines.begin() + c.linesBefore + 1);
            expected.push_back(c.failed);
            EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.end()), expected);
            // Asserted, not just expected, because the next checks index the first box.
            ASSERT_EQ(caseBoxes.boxes().size(), 1u);
            EXPECT_EQ(caseBoxes.boxes()[0].caption, "DirectInput Error");
            EXPECT_EQ(caseBoxes.boxes()[0].text, c.box);
            EXPECT_EQ(caseBoxes.boxes()[0].icon, MessageBoxIcon::Error);
        }
        // A failure halfway must release what already exists: at step 4 that is the system and the
        // keyboard.
        EXPECT_EQ(script.devicesAlive, 0) << "released at destruction";
    }
}

TEST_F(DxInputTest, WithoutAMouseTheKeyboardStillWorks) {
    // The mouse is created after the keyboard is set up, so Create answers 0 yet leaves a keyboard
    // that Poll can read.
    script.failStep = 6;
    EXPECT_EQ(input.Create(), 0);
    script.keys[1] = 0x80;
    input.Poll();
    EXPECT_EQ(input.KeyDown(1), 0x80);
    EXPECT_EQ(input.KeyDown(31), 0);
}

TEST_F(DxInputTest, PollReadsKeysAndMouse) {
    ASSERT_EQ(input.Create(), 1);
    EXPECT_EQ(input.KeyDown(31), 0);
    script.keys[31] = 0x80;
    // KeyDown answers the masked bit itself, 0x80 or 0, not the raw byte and not 1.
    script.keys[2] = 0x01; // bit 7 clear: up
    script.mouse.x = 5;
    script.mouse.y = -3;
    script.mouse.wheel = 120;
    input.Poll();
    EXPECT_EQ(input.KeyDown(31), 0x80);
    EXPECT_EQ(input.KeyDown(2), 0);
    // One past the last key: the index is checked before the 256-byte state is read.
    EXPECT_EQ(input.KeyDown(256), 0);
    EXPECT_EQ(input.lastMouseMotion[0], 5);
    EXPECT_EQ(input.lastMouseMotion[1], -3);
    EXPECT_EQ(input.lastMouseMotion[2], 120);
}

TEST_F(DxInputTest, ALostKeyboardIsTakenBack) {
    ASSERT_EQ(input.Create(), 1);
    // Poll gets kInputLost from the read, then Acquire succeeds, so the device is kept and no box
    // appears.
    script.keyboardLost = true;
    input.Poll();
    EXPECT_TRUE(
        LinesInOrder(Lines(), {"DXIN: Success to Set Mouse Behaviour", "DXIN: Keyboard has been Lost",
                               "DXIN: Try to ReAcquire Keyboard", "DXIN: Success to ReAcquire Keyboard"}));
    EXPECT_NE(input.keyboard, nullptr);
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(DxInputTest, ALostKeyboardThatCannotBeTakenBackReleasesEverything) {
    ASSERT_EQ(input.Create(), 1);
    // A key is held and read before the loss, so that there is a last known state to compare with
    // afterwards.
    script.keys[1] = 0x80;
    input.Poll();
    script.keyboardLost = true;
    script.reacquireFails = true;
    input.Poll();
    const std::vector<std::string> lines = Lines();
    EXPECT_TRUE(LinesInOrder(lines, {"DXIN: Success to Set Mouse Behaviour", "DXIN: Keyboard has been Lost",
                                     "DXIN: Try to ReAcquire Keyboard", "DXIN: Failed to ReAcquire Keyboard",
                                     "DXIN: Kill Keyboard", "DXIN: Kill Mouse",
                                     "DXIN: Release DirectInput MainObject"}));
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, "Keyboard has been lost");
    EXPECT_EQ(script.devicesAlive, 0);
    // Later frames skip the absent devices; keys read as they last were.
    script.keys[1] = 0;
    input.Poll();
    EXPECT_EQ(input.KeyDown(1), 0x80);
    // A second release finds nothing to free, so the log must not grow.
    input.Release();
    EXPECT_EQ(Lines().size(), lines.size());
}

// Without Create both device pointers are empty; Release and Poll skip them, and the key state
// starts out as all up.
TEST_F(DxInputTest, ReleaseOnNothingLogsNothing) {
    input.Release();
    input.Poll();
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(input.KeyDown(1), 0);
}

TEST_F(DxInputTest, DestructionReleasesInOrder) {
    {
        // Uses the fixture's log, which outlives this scope and so receives the lines written by
        // the destructor.
        DxInput other;
        other.log = &log;
        ASSERT_EQ(other.Create(), 1);
    }
    EXPECT_TRUE(LinesInOrder(Lines(), {"DXIN: Success to Set Mouse Behaviour", "DXIN: Kill Keyboard",
                                       "DXIN: Kill Mouse", "DXIN: Release DirectInput MainObject"}));
    EXPECT_EQ(script.devicesAlive, 0);
}

} // namespace
