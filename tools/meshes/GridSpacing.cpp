// Graded grid lines by inverting the integral of the density; see GridSpacing.h.

#include "GridSpacing.h"

// Places lines so that each interval holds an equal share of the density's integral. With density
// 1 on the first half of 0..1 and 3 on the second, four intervals put lines at 0.5, 0.667 and
// 0.833. The density must not be negative, and its integral must be positive.
std::vector<double> GradedLines(double from, double to, int intervals,
                                const std::function<double(double)>& density) {
    const int samples = 4096;
    std::vector<double> cumulative(samples + 1, 0.0);
    double step = (to - from) / samples;
    for (int i = 0; i < samples; ++i) {
        double x = from + (i + 0.5) * step;
        cumulative[i + 1] = cumulative[i] + density(x) * step;
    }
    std::vector<double> lines(intervals + 1);
    lines[0] = from;
    lines[intervals] = to;
    int cursor = 0;
    for (int k = 1; k < intervals; ++k) {
        double target = cumulative[samples] * k / intervals;
        // Targets rise with k, so the cursor never has to go back.
        while (cumulative[cursor + 1] < target)
            ++cursor;
        double f = (target - cumulative[cursor]) / (cumulative[cursor + 1] - cumulative[cursor]);
        lines[k] = from + (cursor + f) * step;
    }
    return lines;
}
