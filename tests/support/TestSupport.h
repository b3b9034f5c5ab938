// Helpers shared by the tests: a scratch working directory, reading the log back, a
// stepped clock, message boxes caught instead of shown, and an offscreen GL fixture.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/MessageBox.h"
#include "platform/OffscreenContext.h"
#include "runtime/FrameCheck.h" // GLErrorName
#include "tools/common/ScratchFolder.h"

// Makes a fresh empty directory the working directory for its lifetime.
class ScratchDirectory {
  public:
    ScratchDirectory();
    ~ScratchDirectory();
    const std::string& path() const { return path_; }

  private:
    ScratchFolder folder_{"vemtra-test"};
    std::string path_;
    std::string previous_;
};

// Gives the working directory a data/ whose pictures and music link to the build's
// generated ones, so a scratch folder becomes a run folder.
void LinkGeneratedData();

std::string ReadFileText(const std::string& path);
std::vector<unsigned char> ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::vector<unsigned char>& bytes);
// The lines of "VemtraLog.txt" in the working directory, without their newlines.
std::vector<std::string> ReadLogLines();

// Runs `run` while the process may write no file beyond `bytes`, as on a full disk: a
// write past it fails (its signal ignored) instead of ending the process.
void WithFileSizeLimit(uint64_t bytes, const std::function<void()>& run);

// A clock the test moves by hand: the counter ticks in microseconds.
class SteppedClock {
  public:
    SteppedClock();  // installs itself as the time source
    ~SteppedClock(); // restores the real one
    void AdvanceMilliseconds(double ms);
    void SetMilliseconds(double ms);
    // Pretend there is no high-resolution counter (the millisecond timer path).
    void DisableCounter(bool disabled);
};

// Records message boxes instead of showing them.
struct CaughtMessageBox {
    std::string caption;
    std::string text;
    MessageBoxIcon icon;
};
class MessageBoxCatcher {
  public:
    MessageBoxCatcher();
    ~MessageBoxCatcher();
    const std::vector<CaughtMessageBox>& boxes() const;
};

// A test with a current offscreen OpenGL context of 640 x 480 and the projection the
// demo window sets on creation.
class GLTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // The RGB of one pixel of the back buffer, with y counted from the bottom.
    struct Rgb {
        int r, g, b;
    };
    Rgb Pixel(int x, int y);
    // The depth of the projection and modelview matrix stacks.
    int ProjectionDepth();
    int ModelviewDepth();
    // The name of the first OpenGL error since the last check, or "" if there is none.
    std::string GLErrors();
    OffscreenContext context;
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;
};
