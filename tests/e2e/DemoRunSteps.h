// The steps of a run of the real vemtra, as a viewer takes them: the settings file
// written before the start, the configuration dialog executed, the demo window and the
// loop waited for, the end waited for with its exit code, a screenshot's log line and
// file. Every wait has a deadline, and its failure says what did not come and how
// vemtra is; none is a fixed pause. Used by the end-to-end tests on every X server and
// desktop.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/DemoHarness.h"

// The windows of a run, by title (regular expressions for DemoProcess::FindWindow).
extern const char* const kConfigDialogTitle;
extern const char* const kDemoWindowTitle;
extern const char* const kErrorBoxTitle; // the shell's boxes: a refused mode switch, no window

// The log line after which the loop starts: demo time 0.
extern const char* const kLoopJoinedLine;

// Entries of the dialog's resolution list, as the settings file stores them.
constexpr unsigned char k320x240 = 7;
constexpr unsigned char k512x384 = 9;
constexpr unsigned char k640x480 = 10;
constexpr unsigned char k800x600 = 11; // with fullscreen, the dialog's default
constexpr unsigned char k1024x768 = 12;
constexpr unsigned char kDesktopEntry = 14; // the screen's own size

// The settings file for a resolution entry, windowed or fullscreen, with the dialog's
// sound defaults (44100 Hz, linear interpolation, every quality box).
std::vector<unsigned char> SettingsFile(unsigned char resolution, bool fullscreen);
void WriteSettings(const RunFolder& folder, unsigned char resolution, bool fullscreen);

// Deadlines that hold on a busy machine: a window or a box appears within a minute;
// start-up, which loads every picture, joins the loop within two.
constexpr double kWindowSeconds = 60;
constexpr double kStartupSeconds = 120;

// The first window whose title matches, waited for; "" after a failed expectation that
// names `what` did not come ("the configuration dialog") and how vemtra is.
std::string AwaitWindow(DemoProcess& demo, const std::string& titlePattern, const std::string& what,
                        double seconds = kWindowSeconds);
// Waits until the window manager or the desktop has given the window the keyboard focus.
bool WaitForFocus(DemoProcess& demo, const std::string& window, double seconds);

// The run's first steps on an X server without a window manager, where nobody gives a
// window the focus: Return goes to the dialog by its id (xdotool focuses it first).
// The configuration dialog waited for and executed; its id, or "".
std::string ExecuteTheDialog(DemoProcess& demo);
// The same, then the demo window waited for; its id, or "".
std::string RunToTheWindow(DemoProcess& demo);
// The same, then the loop joined; the demo window's id, or "".
std::string RunToTheLoop(DemoProcess& demo, const RunFolder& folder);

// Waits until the run's log holds the line.
::testing::AssertionResult AwaitLogLine(DemoProcess& demo, const RunFolder& folder, const std::string& line,
                                        double seconds);
// Waits until vemtra has ended, then checks its exit code.
::testing::AssertionResult EndsWith(DemoProcess& demo, int exitCode, double seconds);

// What a viewer sees of a fullscreen run in the dialog's default mode: the screen in
// 800 x 600, covered by the demo window, and no box.
void ExpectFullscreenIn800x600(XServer& server, DemoProcess& demo, const std::string& window);

// The log line of screenshot `number` and the file it names, in the run folder.
std::string ShotLine(int number);
std::string ShotPath(const RunFolder& folder, int number);

// Runs of the demo on an X server of their own (Xvfb, no window manager).
class XvfbRun : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(server.running()) << "Xvfb did not start"; }
    XvfbServer server;
};
