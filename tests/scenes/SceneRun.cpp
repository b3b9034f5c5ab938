// SceneRun: the shared run of the demo and the picture measures.
#include "tests/scenes/SceneRun.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>

#include "app/shell/OffscreenDemo.h"
#include "runtime/Timeline.h"
#include "scenes/DemoTimeline.h"
#include "tests/support/TestSupport.h"
#include "tools/common/FrameReadback.h"
#include "tools/common/PngFile.h"

namespace {

// Frames between the checked times come this far apart; every checked time gets a
// lead-in of frames at this spacing, so fades and flashes around it run as usual.
constexpr double kCoarseStep = 250.0;
constexpr double kLeadInStep = 32.0;
// With these values a checked time of 1000 ms gets frames at 904, 936 and 968 ms before its own.
constexpr int kLeadInFrames = 3;

// Pictures are stored under these exact values, so a test can only ask for a time that stands in
// this list; SceneRun::At adds a test failure for any other.
const std::vector<double> kCheckedTimes = {
    0,     300,   1000,  2500,  5000,  8000,  9000,  12000, 13000, 15000, 16320, 16440, 16560, 16800, 16832,
    18500, 20000, 21300, 21400, 22000, 23500, 24268, 24300, 24332, 24468, 24500, 24532, 25000, 25032, 26500,
    28000, 29300, 30500, 31000, 32000, 33300, 33460, 33500, 33532, 35000, 38500, 42000, 44000, 47000, 50100,
    50132, 52000, 56000, 60000, 64000, 70000, 76000, 80000, 83000, 85000, 87100, 87400};

std::array<float, 16> kNoMatrix = {};

// The matrix at the bottom of a stack, read by walking down the stack and rebuilding
// it exactly as it was (the matrix mode is left at the modelview, as frames leave it).
std::array<float, 16> StackBase(GLenum mode, GLenum depthName, GLenum matrixName) {
    // Pushing, popping and loading act on the current matrix mode, so the stack has to be selected
    // before the walk starts.
    glMatrixMode(mode);
    GLint depth = 1;
    glGetIntegerv(depthName, &depth);
    std::vector<std::array<float, 16>> saved(depth);
    // The top is read first and lands in the highest slot. Level 0 is read but not popped, because
    // popping the last matrix of a stack is an OpenGL error. At depth 3 this fills saved[2],
    // saved[1] and saved[0] with two pops.
    for (int i = depth - 1; i >= 0; --i) {
        glGetFloatv(matrixName, saved[i].data());
        if (i > 0)
            glPopMatrix();
    }
    // A push copies the current top, so each new level is then overwritten with its own saved
    // matrix. Level 0 never left the stack and needs no reload.
    for (int i = 1; i < depth; ++i) {
        glPushMatrix();
        glLoadMatrixf(saved[i].data());
    }
    glMatrixMode(GL_MODELVIEW);
    return saved.empty() ? kNoMatrix : saved[0];
}

// Records which routines the timeline calls and, before the first of a frame, leaves
// extra 2D levels with a useless projection open, as a stale frame could.
struct TimelineRecorder {
    // Points at the current frame's record while demo.Frame runs and at noCalls otherwise, so Note
    // can write through it without a null check.
    static std::string* calls;
    static int extraLevels;
    // An empty string marks the first routine of the frame, so the extra levels are opened once
    // per frame and before that routine draws. Each name is followed by a space, which CallCount
    // relies on to tell names apart.
    static void Note(const char* name) {
        if (calls->empty())
            for (int i = 0; i < extraLevels; ++i) {
                // One extra level is a push on both the projection and the modelview stack, and it
                // ends in modelview mode, which the next pass and the scene routine start from.
                glMatrixMode(GL_PROJECTION);
                glPushMatrix();
                glLoadIdentity();
                glOrtho(0.0, 1.0, 0.0, 1.0, -1.0, 1.0);
                glMatrixMode(GL_MODELVIEW);
                glPushMatrix();
                glLoadIdentity();
            }
        *calls += name;
        *calls += ' ';
    }
};
std::string noCalls;
std::string* TimelineRecorder::calls = &noCalls;
int TimelineRecorder::extraLevels = 0;

// Each entry notes its name first and then forwards, so the extra levels are already open when the
// real routine runs. The calls go to kDemoTimelineRoutines directly; through timelineRoutines they
// would come back here without end while the run has this table installed. The entries are
// positional and must keep the field order of TimelineRoutines.
const TimelineRoutines kRecordingRoutines = {
    [] { TimelineRecorder::Note("D1"), kDemoTimelineRoutines.drawScene1(); },
    [] { TimelineRecorder::Note("P2"), kDemoTimelineRoutines.prepareScene2(); },
    [] { TimelineRecorder::Note("D2"), kDemoTimelineRoutines.drawScene2(); },
    [] { TimelineRecorder::Note("P3"), kDemoTimelineRoutines.prepareScene3(); },
    [] { TimelineRecorder::Note("D3"), kDemoTimelineRoutines.drawScene3(); },
    [] { TimelineRecorder::Note("D4"), kDemoTimelineRoutines.drawScene4(); },
    [] { TimelineRecorder::Note("P5"), kDemoTimelineRoutines.prepareScene5(); },
    [] { TimelineRecorder::Note("D5"), kDemoTimelineRoutines.drawScene5(); },
    [](WindowGL* window) {
        TimelineRecorder::Note("END");
        kDemoTimelineRoutines.terminate(window);
    },
};

// The set sorts the times and drops duplicates, since lead-ins overlap: 24332 brings in 24300 and
// 24268, which are checked times themselves. The result rises strictly, so demo time never runs
// backwards.
std::vector<double> FrameTimes() {
    std::set<double> times;
    for (double t = 0; t <= kTimelineEnd; t += kCoarseStep)
        times.insert(t);
    // The scene boundaries and the frame after each are checked too.
    std::vector<double> moments = kCheckedTimes;
    // Boundaries get lead-in frames as well, but no picture is kept for them unless they are also
    // in kCheckedTimes.
    for (int boundary : {kScene2Start, kScene3Start, kScene4Start, kScene5Start})
        moments.insert(moments.end(), {static_cast<double>(boundary), boundary + kLeadInStep});
    // The pass with i = 0 inserts the checked time itself, unchanged. Lead-ins before the start of
    // the demo are left out, so time 0 adds only itself.
    for (double checked : moments)
        for (int i = 0; i <= kLeadInFrames; ++i)
            if (checked - i * kLeadInStep >= 0)
                times.insert(checked - i * kLeadInStep);
    return {times.begin(), times.end()};
}

// A run folder of the test's own: data/ links to the build's generated pictures and music.
std::unique_ptr<ScratchDirectory> MakeRunFolder() {
    auto folder = std::make_unique<ScratchDirectory>();
    LinkGeneratedData();
    return folder;
}

// Fills the run once. If the context or the start-up fails, started stays false, failure holds the
// reason and no frames are recorded.
void Make(SceneRun& run) {
    setenv("SDL_AUDIODRIVER", "dummy", 1); // the test's choice of audio output
    // Being static, the folder outlives this call and is removed only when the program ends.
    static std::unique_ptr<ScratchDirectory> folder = MakeRunFolder();
    OffscreenDemo demo;
    if (!demo.Open(SceneRun::kWidth, SceneRun::kHeight, 1)) {
        run.failure = std::string("no offscreen context: ") + demo.error();
        return;
    }
    if (!demo.Start()) {
        run.failure = "start-up failed";
        demo.Stop();
        return;
    }
    run.started = true;
    // Taken after start-up and before the first frame, this is the reference that the projection
    // base is compared with after every frame.
    const std::array<float, 16> baseProjection =
        StackBase(GL_PROJECTION, GL_PROJECTION_STACK_DEPTH, GL_PROJECTION_MATRIX);
    const std::set<double> checked(kCheckedTimes.begin(), kCheckedTimes.end());
    // A developer who wants to see the pictures names a folder for them.
    const char* pictureFolder = std::getenv("VEMTRA_SCENE_PICTURES");
    // No return lies between this line and the one that puts the plain routines back, so the
    // recorder cannot stay installed after the run.
    timelineRoutines = kRecordingRoutines;
    for (double t : FrameTimes()) {
        FrameRecord record;
        record.time = t;
        TimelineRecorder::calls = &record.calls;
        // Successive frames open 0, 1, 2, 0, 1, 2 extra levels, so scenes are drawn from different
        // stack depths.
        TimelineRecorder::extraLevels = static_cast<int>(run.frames.size() % 3);
        const bool running = demo.Frame(t);
        // The record is local to this pass, so the pointer must leave its string before the record
        // goes out of scope.
        TimelineRecorder::calls = &noCalls;
        record.check = demo.frameCheck().last();
        record.baseProjectionKept =
            StackBase(GL_PROJECTION, GL_PROJECTION_STACK_DEPTH, GL_PROJECTION_MATRIX) == baseProjection;
        // The lookup compares doubles exactly, which works because FrameTimes passes the checked
        // times through unchanged. The picture must be read before Swap, since the back buffer's
        // content is undefined afterwards.
        if (checked.count(t)) {
            Picture& picture = run.pictures[t];
            picture = Picture{SceneRun::kWidth, SceneRun::kHeight,
                              ReadFrameTopDown(SceneRun::kWidth, SceneRun::kHeight)};
            if (pictureFolder)
                WritePng(std::string(pictureFolder) + "/frame_" + std::to_string(static_cast<long>(t)) +
                             ".png",
                         picture.width, picture.height, picture.rgb);
        }
        run.frames.push_back(record);
        demo.Swap();
        // Tested last, so the frame that ends the demo is still recorded, with its picture if its
        // time is checked.
        if (!running) {
            run.endedByItself = true;
            run.endTime = t;
            break;
        }
    }
    timelineRoutines = kDemoTimelineRoutines;
    run.framesChecked = demo.frameCheck().framesChecked();
    demo.Stop();
    run.log = ReadLogLines();
}

} // namespace

const std::vector<double>& CheckedTimes() {
    return kCheckedTimes;
}

// The flag is set before the run is made, so a failed run is not tried again and every test sees
// the same result.
const SceneRun& SceneRun::Get() {
    static SceneRun run;
    static bool made = false;
    if (!made) {
        made = true;
        Make(run);
    }
    return run;
}

// For an unknown time the caller still gets a valid reference, to an empty picture of size 0 by 0,
// and the test goes on with the failure noted.
const Picture& SceneRun::At(double time) const {
    static const Picture kNone;
    auto found = pictures.find(time);
    if (found == pictures.end()) {
        ADD_FAILURE() << "no picture at " << time << " ms (not a checked time, or the run ended before it)";
        return kNone;
    }
    return found->second;
}

// The pointer refers into the frames vector and holds only while that vector is unchanged.
const FrameRecord* SceneRun::FrameAt(double time) const {
    for (const FrameRecord& frame : frames)
        if (frame.time == time)
            return &frame;
    return nullptr;
}

// A match needs a space after the name and a space or the string's start before it. Searching "END
// " for "D" finds "D " at index 2, but the N before it rules it out.
int SceneRun::CallCount(const std::string& routine) const {
    int count = 0;
    for (const FrameRecord& frame : frames)
        for (size_t at = frame.calls.find(routine + " "); at != std::string::npos;
             at = frame.calls.find(routine + " ", at + 1))
            if (at == 0 || frame.calls[at - 1] == ' ')
                ++count;
    return count;
}

Picture::Mean Picture::Average(Region region) const {
    Mean mean;
    long all = 0;
    ForEach(region, [&](const unsigned char* p) {
        mean.r += p[0];
        mean.g += p[1];
        mean.b += p[2];
        ++all;
    });
    // An empty region keeps the zero mean instead of dividing by zero.
    if (all) {
        mean.r /= all;
        mean.g /= all;
        mean.b /= all;
    }
    return mean;
}

// Pictures of different sizes count as 255, the largest difference possible, so a mismatch cannot
// pass as similar.
double Picture::DifferenceFrom(const Picture& other, Region region) const {
    if (other.width != width || other.height != height)
        return 255.0;
    double sum = 0;
    long all = 0;
    // The upper edges are exclusive: 0.25 to 0.5 of 320 pixels covers columns 80 to 159, so
    // regions that share an edge do not overlap. Fractions are not clamped and must stay within 0
    // to 1.
    const int x0 = static_cast<int>(region.x0 * width), x1 = static_cast<int>(region.x1 * width);
    const int y0 = static_cast<int>(region.y0 * height), y1 = static_cast<int>(region.y1 * height);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const unsigned char* a = At(x, y);
            const unsigned char* b = other.At(x, y);
            for (int c = 0; c < 3; ++c)
                sum += std::abs(a[c] - b[c]);
            // Counts channels, not pixels: (10, 20, 30) against (13, 20, 24) adds 9 to the sum and
            // 3 here, a mean of 3.
            all += 3;
        }
    return all ? sum / all : 0.0;
}

std::vector<int> Picture::DarkLineColumns() const {
    std::vector<int> columns;
    auto luma = [](const unsigned char* p) { return p[0] + p[1] + p[2]; };
    // The two columns at each side have no neighbour two pixels away and are skipped. A dark line
    // two pixels wide reports both its columns; of one three pixels wide only the middle column
    // has brighter picture on both sides.
    for (int x = 2; x + 2 < width; ++x) {
        int darker = 0;
        for (int y = 0; y < height; ++y)
            if (luma(At(x, y)) < luma(At(x - 2, y)) && luma(At(x, y)) < luma(At(x + 2, y)))
                ++darker;
        // Three quarters in whole numbers: at 240 rows a column needs 180 darker ones.
        if (darker * 4 >= height * 3)
            columns.push_back(x);
    }
    return columns;
}
