// ProgressReport: the bar is redrawn at most ten times a second and always at the end.
#include "ProgressReport.h"

namespace {

// Turns frame counts into a progress display. Update fixes the time and count of its first call,
// drops calls that come too soon or add no new step, and otherwise derives rate and remaining time
// from the averages since that first call. Finish belongs after the last Update.
constexpr int kBarWidth = 30;
constexpr int kPlainSteps = 20; // a plain line every 5 %
constexpr auto kRedraw = std::chrono::milliseconds(100);

} // namespace

void FormatDuration(double seconds, char* text, size_t size) {
    // Rounds to the nearest second first, so 59.6 gives "1:00" and not "0:60".
    const long total = static_cast<long>(seconds + 0.5);
    if (total >= 3600)
        std::snprintf(text, size, "%ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
    else
        std::snprintf(text, size, "%ld:%02ld", total / 60, total % 60);
}

ProgressReport::ProgressReport(FILE* out, bool terminal) : out_(out), terminal_(terminal) {}

void ProgressReport::Update(int64_t done, int64_t total) {
    const auto now = std::chrono::steady_clock::now();
    if (firstDone_ < 0) {
        // The clock starts with the first frame: start-up says nothing about the rate.
        firstDone_ = done;
        start_ = now;
    }
    const bool last = done >= total;
    // 150 of 3000 frames is step 1. lastStep_ starts at -1, so step 0 gets a line too.
    const int step = total > 0 ? static_cast<int>(done * kPlainSteps / total) : kPlainSteps;
    if (terminal_ ? (!last && now - lastDrawn_ < kRedraw) : step == lastStep_)
        return;
    lastDrawn_ = now;
    lastStep_ = step;

    const double elapsed = std::chrono::duration<double>(now - start_).count();
    // With a first call at 1 frame, 121 frames after two seconds give 60 fps.
    const double fps = elapsed > 0.0 ? (done - firstDone_) / elapsed : 0.0;
    const double remaining = fps > 0.0 ? (total - done) / fps : 0.0;
    char elapsedText[16], remainingText[16];
    FormatDuration(elapsed, elapsedText, sizeof elapsedText);
    FormatDuration(remaining, remainingText, sizeof remainingText);
    const double share = total > 0 ? static_cast<double>(done) / total : 1.0;
    if (terminal_) {
        char bar[kBarWidth + 1];
        const int filled = static_cast<int>(share * kBarWidth);
        for (int i = 0; i < kBarWidth; ++i)
            bar[i] = i < filled ? '#' : '-';
        bar[kBarWidth] = '\0';
        // The carriage return goes back over the old bar, and the closing escape sequence clears
        // leftovers of a longer line.
        std::fprintf(out_, "\r[%s] %3d%%  %lld/%lld frames  %.1f fps  elapsed %s  remaining %s \x1b[K", bar,
                     static_cast<int>(share * 100.0), static_cast<long long>(done),
                     static_cast<long long>(total), fps, elapsedText, remainingText);
        drawn_ = true;
    } else {
        std::fprintf(out_, "%3d%%  %lld/%lld frames  %.1f fps  elapsed %s  remaining %s\n",
                     static_cast<int>(share * 100.0), static_cast<long long>(done),
                     static_cast<long long>(total), fps, elapsedText, remainingText);
    }
    // The bar has no newline, so a buffered stream might hold it back without this.
    std::fflush(out_);
}

void ProgressReport::Finish() {
    // Without a drawn bar there is no line to end.
    if (terminal_ && drawn_) {
        std::fputc('\n', out_);
        std::fflush(out_);
    }
}
