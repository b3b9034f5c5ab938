// The real vemtra on Weston, the reference Wayland compositor, through XWayland (the way
// SDL2 and FLTK programs run on any Wayland desktop), with a PulseAudio server on the
// desktop as a viewer has one, and keys pressed on the viewer's keyboard. Weston gives a
// fullscreen window its whole output whatever mode the program asked for: the default
// settings (fullscreen 800 x 600) show the picture in 4:3 between black bars on the
// 1280 x 1024 output, and an S shot is the picture; a windowed run that the viewer
// resizes follows the new size, and its whole soundtrack arrives at the sound server
// without a gap; Escape, the close request and the demo's own end all end the run with
// exit code 0. The screens are kept as review pictures (VEMTRA_REVIEW_PICTURES).
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/DemoHarness.h"
#include "tests/e2e/DemoRunSteps.h"
#include "tests/e2e/DesktopSession.h"
#include "tests/e2e/PulseServer.h"
#include "tests/e2e/ScreenPictures.h"
#include "tests/e2e/SoundComparison.h"
#include "tests/e2e/WestonDesktop.h"
#include "tests/soundtrack/Mp3Decoding.h"
#include "tests/support/TestSupport.h"

namespace {

std::vector<int16_t> ReadPcm(const std::string& path) {
    const std::vector<unsigned char> bytes = ReadFileBytes(path);
    std::vector<int16_t> pcm(bytes.size() / 2);
    for (size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = static_cast<int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return pcm;
}

// Asks the window's X server to give it a new size, as a viewer dragging its frame does.
void ResizeWindow(const std::string& displayName, const std::string& windowId, int width, int height) {
    Display* display = OpenDisplay(displayName);
    if (!display)
        return;
    XResizeWindow(display, static_cast<Window>(std::strtoul(windowId.c_str(), nullptr, 10)), width, height);
    XSync(display, False);
    XCloseDisplay(display);
}

// One Weston desktop and one sound server for all runs.
class WaylandRun : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        desktop = new WestonDesktop;
        sound = new PulseServer;
    }
    static void TearDownTestSuite() {
        delete desktop;
        desktop = nullptr;
        delete sound;
        sound = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(desktop->running()) << "Weston with XWayland did not start: " << desktop->Describe();
        ASSERT_TRUE(sound->running()) << "PulseAudio did not start: " << sound->Describe();
    }
    std::unique_ptr<DemoProcess> Start(const RunFolder& folder) {
        std::vector<std::string> environment = desktop->Environment();
        for (const std::string& entry : sound->Environment())
            environment.push_back(entry);
        return std::make_unique<DemoProcess>(desktop->display(), folder, environment);
    }
    static HoldKeyFunction Keyboard() {
        return [](const std::string& key, double seconds) { desktop->HoldKey(key, seconds); };
    }
    static WestonDesktop* desktop;
    static PulseServer* sound;
};

WestonDesktop* WaylandRun::desktop = nullptr;
PulseServer* WaylandRun::sound = nullptr;

TEST_F(WaylandRun, TheDefaultsShowThePictureBetweenBarsOnTheWholeOutputAndEndByEscape) {
    RunFolder folder;
    std::unique_ptr<DemoProcess> demo = Start(folder);
    const std::string window = RunToTheLoop(*demo, folder, Keyboard());
    ASSERT_FALSE(window.empty());
    // Weston does not switch its output to 800 x 600: the window gets all of it.
    const WindowGeometry geometry = demo->Geometry(window);
    EXPECT_EQ(geometry.width, 1280);
    EXPECT_EQ(geometry.height, 1024);
    EXPECT_TRUE(folder.LogHas("      width = 1280, height = 960, bpp = 32, fullscreen = 1"));

    RgbPicture seen;
    const PictureBox area = {0, 32, 1280, 960};
    EXPECT_TRUE(WaitForPictureArea(desktop->display(), window, area, 30, seen))
        << "waited 30 s for the picture in " << Describe(area) << " between black bars; the lit part is "
        << Describe(LitBounds(seen));
    SavePictureForReview(seen, "weston_fullscreen_window");
    SavePictureForReview(CaptureScreen(desktop->screen()), "weston_fullscreen_screen");

    const RgbPicture shot = TakeShot(folder, Keyboard(), 0);
    EXPECT_EQ(shot.width, 1280);
    EXPECT_EQ(shot.height, 960);
    EXPECT_EQ(LitBounds(shot), (PictureBox{0, 0, 1280, 960})) << "the shot is the picture without the bars";
    SavePictureForReview(shot, "weston_fullscreen_shot");

    desktop->HoldKey("Escape", kKeyHoldSeconds);
    ASSERT_TRUE(EndsWith(*demo, 0, 60)) << "after Escape";
    EXPECT_TRUE(folder.LogHas("DXIN: 'ESC' pressed"));
    EXPECT_EQ(folder.Output(), "") << "printed on the terminal";
}

// A windowed run that the viewer resizes follows the new size from the next frame on.
TEST_F(WaylandRun, AResizedWindowFollowsAtTheNextFrame) {
    RunFolder folder;
    WriteSettings(folder, k640x480, false);
    std::unique_ptr<DemoProcess> demo = Start(folder);
    const std::string window = RunToTheLoop(*demo, folder, Keyboard());
    ASSERT_FALSE(window.empty());
    // A floating window of the chosen size: all picture, nothing changed.
    const WindowGeometry geometry = demo->Geometry(window);
    EXPECT_EQ(geometry.width, 640);
    EXPECT_EQ(geometry.height, 480);
    EXPECT_TRUE(folder.LogHas("      width = 640, height = 480, bpp = 32, fullscreen = 0"));
    RgbPicture seen;
    EXPECT_TRUE(WaitForPictureArea(desktop->display(), window, {0, 0, 640, 480}, 30, seen))
        << "the lit part is " << Describe(LitBounds(seen));

    // Wider than 4:3: bars left and right from the next frame on.
    ResizeWindow(desktop->display(), window, 900, 500);
    const PictureBox area = {116, 0, 667, 500};
    EXPECT_TRUE(WaitForPictureArea(desktop->display(), window, area, 10, seen))
        << "waited 10 s for the resized window's picture in " << Describe(area) << "; the lit part is "
        << Describe(LitBounds(seen));
    SavePictureForReview(seen, "weston_resized_window");
    SavePictureForReview(CaptureScreen(desktop->screen()), "weston_resized_screen");
    const RgbPicture shot = TakeShot(folder, Keyboard(), 0);
    EXPECT_EQ(shot.width, 667);
    EXPECT_EQ(shot.height, 500);
    EXPECT_EQ(LitBounds(shot), (PictureBox{0, 0, 667, 500}));

    desktop->HoldKey("Escape", kKeyHoldSeconds);
    ASSERT_TRUE(EndsWith(*demo, 0, 60)) << "after Escape";
}

// A windowed run left alone to its end, its sound recorded from the server's sink while
// it draws (in the small window, so that the desktop's own copies of the picture leave
// the sound server time). A stall of the sound longer than the server holds makes it run
// dry (an underrun): the rest of the soundtrack then comes late, and its windows are
// missing at the run's offset. Music that starts late is cut at the demo's end, and its
// last windows are missing.
TEST_F(WaylandRun, TheWholeRunSoundsWithoutAGapAndEndsByItself) {
    RunFolder folder;
    WriteSettings(folder, k320x240, false);
    const std::string recording = folder.File("sound.raw");
    ASSERT_TRUE(sound->StartRecording(recording));
    std::unique_ptr<DemoProcess> demo = Start(folder);
    const std::string window = RunToTheLoop(*demo, folder, Keyboard());
    ASSERT_FALSE(window.empty());
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(EndsWith(*demo, 0, 150)) << "the demo's own end";
    EXPECT_GT(Seconds(start), 85.0);
    sound->StopRecording();
    EXPECT_TRUE(folder.LogHas("MWND: TerminateApplication"));
    EXPECT_EQ(folder.LogLines().back(), "Vemtra v" VEMTRA_VERSION " - End Logging");

    // The soundtrack up to the demo's end (87.5 s), every 10 ms of it, at one lag.
    const DecodedMp3 soundtrack = DecodeMp3(std::string(VEMTRA_RUN_DIR) + "/data/music/kelvaron.mp3");
    ASSERT_TRUE(soundtrack.opened);
    const SoundComparison heard = CompareWithSoundtrack(soundtrack.pcm, ReadPcm(recording), 87000.0);
    std::printf("sound: offset %.1f ms in the recording, %d windows of 10 ms, %d missing, drift %.2f ms, "
                "%d underruns at the server\n",
                heard.OffsetMs(), heard.windows, heard.missing, heard.DriftMs(), sound->Underruns());
    ASSERT_TRUE(heard.found) << "the soundtrack's start is not in the recording";
    EXPECT_EQ(heard.windows, 8700);
    EXPECT_EQ(heard.missing, 0) << "the first gap at " << heard.firstMissingMs << " ms of the soundtrack";
    EXPECT_LT(heard.DriftMs(), 2.0) << "the sound's lag changed during the run";
}

TEST_F(WaylandRun, TheCloseRequestEndsTheRun) {
    RunFolder folder;
    WriteSettings(folder, k320x240, false); // the cheapest run
    std::unique_ptr<DemoProcess> demo = Start(folder);
    const std::string window = RunToTheLoop(*demo, folder, Keyboard());
    ASSERT_FALSE(window.empty());
    demo->SendCloseRequest(window);
    ASSERT_TRUE(EndsWith(*demo, 0, 60)) << "after the close request";
    EXPECT_TRUE(folder.LogHas("MWND: 'CLOSE' pressed"));
}

} // namespace
