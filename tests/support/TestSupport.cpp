// Test helpers.
#include "tests/support/TestSupport.h"

#include <GL/gl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/WindowGL.h"
#include "platform/SteppedTime.h"

namespace {

// Shared by the whole file, because CatchBox is a free function with no catcher object to store
// into. Two catchers alive at once would therefore share this list, and making the second empties
// it.
std::vector<CaughtMessageBox> caughtBoxes;

void CatchBox(const char* caption, const char* text, MessageBoxIcon icon) {
    // A std::string must not be built from a null pointer, so null is recorded as empty text.
    caughtBoxes.push_back({caption ? caption : "", text ? text : "", icon});
}

} // namespace

ScratchDirectory::ScratchDirectory() {
    char cwd[4096];
    // Read before the directory changes; the fallback "." makes the destructor's chdir stay where
    // it is.
    previous_ = getcwd(cwd, sizeof cwd) ? cwd : ".";
    // path_ is set only after a successful change, so an empty path() tells a test that it is not
    // in a scratch folder.
    if (!folder_.path().empty() && chdir(folder_.path().c_str()) == 0)
        path_ = folder_.path();
}

ScratchDirectory::~ScratchDirectory() {
    // The folder goes with folder_, after the working directory has left it.
    if (chdir(previous_.c_str()) != 0)
        std::fprintf(stderr, "cannot return to %s\n", previous_.c_str());
}

// A file that cannot be opened gives "", the same as an empty one.
std::string ReadFileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<unsigned char> ReadFileBytes(const std::string& path) {
    const std::string text = ReadFileText(path);
    return std::vector<unsigned char>(text.begin(), text.end());
}

void WriteFileBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void LinkGeneratedData() {
    // Links into whatever directory is current, so a ScratchDirectory has to exist before this is
    // called.
    LinkRunData(".", VEMTRA_RUN_DIR);
}

std::vector<std::string> ReadLogLines() {
    std::vector<std::string> lines;
    std::istringstream in(ReadFileText("VemtraLog.txt"));
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

SteppedClock::SteppedClock() {
    // The stepped time is kept outside this object, so time and counter are reset before the
    // source is installed; nothing carries over from an earlier test.
    SetSteppedMicroseconds(0);
    SetSteppedCounterAvailable(true);
    SetTimeSource(SteppedTimeSource());
}

SteppedClock::~SteppedClock() {
    SetTimeSource(nullptr);
}

void SteppedClock::AdvanceMilliseconds(double ms) {
    // Adding 0.5 rounds to the nearest microsecond: 16.6667 ms becomes 16667, not 16666. Each step
    // is rounded by itself, so three of them give 50001.
    SetSteppedMicroseconds(SteppedMicroseconds() + static_cast<int64_t>(ms * 1000.0 + 0.5));
}

void SteppedClock::SetMilliseconds(double ms) {
    SetSteppedMicroseconds(static_cast<int64_t>(ms * 1000.0 + 0.5));
}

void SteppedClock::DisableCounter(bool disabled) {
    SetSteppedCounterAvailable(!disabled);
}

MessageBoxCatcher::MessageBoxCatcher() {
    caughtBoxes.clear();
    SetMessageBoxSink(CatchBox);
}

MessageBoxCatcher::~MessageBoxCatcher() {
    SetMessageBoxSink(nullptr);
}

const std::vector<CaughtMessageBox>& MessageBoxCatcher::boxes() const {
    return caughtBoxes;
}

void GLTest::SetUp() {
    // A fatal failure here leaves SetUp, so Reshape makes no GL calls without a context, and the
    // test body is not run.
    ASSERT_TRUE(context.Create(kWidth, kHeight)) << context.error();
    Reshape(kWidth, kHeight);
    // Discards errors left over from the setup, so that a test's first check reports only its own.
    GLErrors();
}

void GLTest::TearDown() {
    context.Destroy();
}

GLTest::Rgb GLTest::Pixel(int x, int y) {
    unsigned char rgb[3] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    return {rgb[0], rgb[1], rgb[2]};
}

int GLTest::ProjectionDepth() {
    GLint depth = 0;
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &depth);
    return depth;
}

int GLTest::ModelviewDepth() {
    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    return depth;
}

std::string GLTest::GLErrors() {
    std::string errors;
    // Each glGetError call returns and clears one flag, hence the loop. The result lists codes
    // rather than names, each followed by a space, such as "0x0500 0x0502 ".
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        char code[16];
        std::snprintf(code, sizeof code, "0x%04X ", error);
        errors += code;
    }
    return errors;
}

void WithFileSizeLimit(uint64_t bytes, const std::function<void()>& run) {
    struct rlimit old;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN); // a failed write, not a killed process
    struct rlimit limited = old;
    // Only the soft limit is lowered. An unprivileged process could not raise the hard limit again
    // afterwards.
    limited.rlim_cur = static_cast<rlim_t>(bytes);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    run();
    ::setrlimit(RLIMIT_FSIZE, &old);
    // The signal stays ignored until the old limit is back.
    std::signal(SIGXFSZ, oldHandler);
}
