// The shared steps of the desktop runs (see DesktopSession.h).
#include "tests/e2e/DesktopSession.h"

#include <gtest/gtest.h>

PictureBox FourByThreeArea(int width, int height) {
    PictureBox box;
    if (width * 3 >= height * 4) {
        box.height = height;
        box.width = (height * 8 + 3) / 6; // height * 4 / 3, rounded
    } else {
        box.width = width;
        box.height = (width * 6 + 4) / 8; // width * 3 / 4, rounded
    }
    box.x = (width - box.width) / 2;
    box.y = height - box.height - (height - box.height) / 2;
    return box;
}

bool WaitForPictureArea(const std::string& display, const std::string& window, const PictureBox& area,
                        double timeoutSeconds, RgbPicture& seen) {
    return WaitUntil(
        [&] {
            seen = CaptureWindow(display, window);
            return LitBounds(seen) == area;
        },
        timeoutSeconds);
}

std::string RunToTheLoop(DemoProcess& demo, const RunFolder& folder, const HoldKeyFunction& holdKey) {
    const std::string dialog = AwaitWindow(demo, kConfigDialogTitle, "the configuration dialog");
    if (dialog.empty())
        return "";
    // A key pressed before the desktop gives the new dialog the focus goes elsewhere.
    EXPECT_TRUE(WaitForFocus(demo, dialog, 30)) << "waited 30 s for the dialog to get the focus";
    holdKey("Return", kKeyHoldSeconds);
    std::string window = demo.FindWindow(kDemoWindowTitle, 20);
    // Weston, run inside an X server on a busy machine, now and then loses a key that
    // reaches the dialog's first moments; a viewer whose Return did nothing presses it again.
    if (window.empty() && !demo.FindWindow(kConfigDialogTitle, 0).empty()) {
        holdKey("Return", kKeyHoldSeconds);
        window = demo.FindWindow(kDemoWindowTitle, kWindowSeconds);
    }
    EXPECT_FALSE(window.empty()) << "no demo window after Return on the dialog: " << demo.Describe();
    if (window.empty())
        return "";
    EXPECT_TRUE(WaitForFocus(demo, window, 30)) << "waited 30 s for the demo window to get the focus";
    const ::testing::AssertionResult looping = AwaitLogLine(demo, folder, kLoopJoinedLine, kStartupSeconds);
    EXPECT_TRUE(looping);
    return looping ? window : "";
}

RgbPicture TakeShot(const RunFolder& folder, const HoldKeyFunction& holdKey, int number) {
    const std::string line = ShotLine(number);
    holdKey("s", kKeyHoldSeconds);
    const bool taken = WaitForLine(folder.LogPath(), line, 30);
    EXPECT_TRUE(taken) << "waited 30 s for the log line \"" << line << "\" after S";
    return taken ? ReadShot(ShotPath(folder, number)) : RgbPicture();
}
