// One run of the real demo on an offscreen context, shared by every test of this
// program: the real start-up, then frames at a coarse step with a short lead-in of
// frames before each demo time a test looks at (the camera's shot clocks add up the
// frame deltas, so a coarse step keeps them on time). While it runs it records, per
// frame, the routines the timeline called, what the headless shell's frame check found
// (OpenGL errors, the matrix stack depths against the 2D levels' rule) and the
// projection at the bottom of the stack, and it keeps the pictures of the checked times. Before the first
// scene routine of every frame it leaves up to two extra 2D levels open, as a stale frame might, which every
// scene must close. With VEMTRA_SCENE_PICTURES naming a folder, the checked pictures are written there.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "runtime/FrameCheck.h"

// A frame read back from the back buffer, with helpers that measure what a viewer
// sees. Regions are fractions of the screen, x from the left and y from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb; // R, G, B rows, top row first

    struct Mean {
        double r = 0, g = 0, b = 0;
        double luma() const { return 0.299 * r + 0.587 * g + 0.114 * b; }
    };
    struct Region {
        double x0, y0, x1, y1;
    };
    static constexpr Region kWhole = {0, 0, 1, 1};

    const unsigned char* At(int x, int yFromTop) const {
        return &rgb[(static_cast<size_t>(yFromTop) * width + x) * 3];
    }
    Mean Average(Region region = kWhole) const;
    // The share (0 to 1) of the region's pixels for which test(r, g, b) holds.
    template <typename Test> double Share(Region region, Test test) const {
        long hits = 0, all = 0;
        ForEach(region, [&](const unsigned char* p) {
            ++all;
            hits += test(p[0], p[1], p[2]) ? 1 : 0;
        });
        return all ? static_cast<double>(hits) / all : 0.0;
    }
    // The mean position (x, y in pixels from the top left) of the region's pixels for
    // which test(r, g, b) holds; (-1, -1) when there are none.
    template <typename Test> std::pair<double, double> Centroid(Region region, Test test) const {
        double sx = 0, sy = 0;
        long hits = 0;
        const int x0 = static_cast<int>(region.x0 * width), x1 = static_cast<int>(region.x1 * width);
        const int y0 = static_cast<int>(region.y0 * height), y1 = static_cast<int>(region.y1 * height);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (const unsigned char* p = At(x, y); test(p[0], p[1], p[2])) {
                    sx += x;
                    sy += y;
                    ++hits;
                }
        return hits ? std::make_pair(sx / hits, sy / hits) : std::make_pair(-1.0, -1.0);
    }
    // The mean absolute difference per channel from another picture of the same size.
    double DifferenceFrom(const Picture& other, Region region = kWhole) const;
    // Columns that are darker than the columns two pixels to either side in at least
    // three rows of four: thin vertical lines drawn over the picture.
    std::vector<int> DarkLineColumns() const;

    template <typename Visit> void ForEach(Region region, Visit visit) const {
        const int x0 = static_cast<int>(region.x0 * width), x1 = static_cast<int>(region.x1 * width);
        const int y0 = static_cast<int>(region.y0 * height), y1 = static_cast<int>(region.y1 * height);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                visit(At(x, y));
    }
};

// What the run saw in one frame.
struct FrameRecord {
    double time = 0;
    std::string calls;              // the timeline's routines, e.g. "D1 P2 D2 "
    FrameFindings check;            // the frame check's findings
    bool baseProjectionKept = true; // the bottom of the projection stack after the frame
};

class SceneRun {
  public:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    // The run, made on first use (start-up and every frame up to the end of the demo).
    static const SceneRun& Get();

    bool started = false;
    std::string failure; // why the run could not be made
    std::vector<FrameRecord> frames;
    std::map<double, Picture> pictures;
    bool endedByItself = false; // the timeline asked to end the demo
    double endTime = 0;         // the demo time of the frame that asked
    std::vector<std::string> log;
    long framesChecked = 0; // by the frame check, which saw every frame drawn

    // The picture at a checked demo time (every time the tests name is checked).
    const Picture& At(double time) const;
    // The frame record at a demo time, or nullptr if no frame was drawn then.
    const FrameRecord* FrameAt(double time) const;
    // How often the timeline called a routine ("P3") during the whole run.
    int CallCount(const std::string& routine) const;
};

// The demo times whose pictures the tests look at; the run draws a frame at each.
const std::vector<double>& CheckedTimes();
