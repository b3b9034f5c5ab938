// What the runs on real desktops (Weston with XWayland, i3) share: the picture area a
// window of a given size must show, waiting until the window shows it, and the run of
// the demo from its dialog to its loop with keys pressed on the viewer's keyboard.
#pragma once

#include <functional>
#include <string>

#include "tests/e2e/DemoHarness.h"
#include "tests/e2e/DemoRunSteps.h"
#include "tests/e2e/ScreenPictures.h"

// The largest 4:3 rectangle inside a window of width x height, centred, top row first;
// the odd pixel left over goes to the right or the top bar.
PictureBox FourByThreeArea(int width, int height);

// Waits until the window's content, read back from its X server, is black outside `area`
// and reaches every edge of it (the scene has faded in); `seen` is the last picture read.
bool WaitForPictureArea(const std::string& display, const std::string& window, const PictureBox& area,
                        double timeoutSeconds, RgbPicture& seen);

// The viewer's keyboard: holds a key for a while on whatever has the focus.
using HoldKeyFunction = std::function<void(const std::string& key, double seconds)>;

// RunToTheLoop with Return on the viewer's keyboard: the desktop must give the dialog the
// focus without a click, and the key waits for it; the demo window's id, or "" after a
// failed expectation that says what did not come.
std::string RunToTheLoop(DemoProcess& demo, const RunFolder& folder, const HoldKeyFunction& holdKey);

// How long a viewer holds a key: the short end of a person's 50 to 150 ms.
constexpr double kKeyHoldSeconds = 0.06;

// S on the viewer's keyboard; the shot it wrote (number `number`), or an empty picture
// after a failed expectation.
RgbPicture TakeShot(const RunFolder& folder, const HoldKeyFunction& holdKey, int number);
