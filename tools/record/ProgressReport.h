// What the recorder tells the user while it runs: on a terminal one bar redrawn in
// place (frames done and total, frames per second, elapsed and remaining time); into a
// file or pipe a plain line at every 5 %. Times count from the first frame. Main thread
// only; writes to the stream it is given.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>

class ProgressReport {
  public:
    ProgressReport(FILE* out, bool terminal);
    void Update(int64_t done, int64_t total);
    // Ends the bar's line.
    void Finish();

  private:
    FILE* out_;
    bool terminal_;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point lastDrawn_;
    int64_t firstDone_ = -1;
    int lastStep_ = -1;
    bool drawn_ = false;
};

// "1:02:03" or "2:03".
void FormatDuration(double seconds, char* text, size_t size);
