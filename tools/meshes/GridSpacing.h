// Places grid lines between two bounds with a density that varies along the axis, so a
// fixed number of lines is spent where the camera looks closely.
#pragma once

#include <functional>
#include <vector>

// `intervals` + 1 positions from `from` to `to`; the spacing is inversely proportional to
// `density` (any positive function of the position).
std::vector<double> GradedLines(double from, double to, int intervals,
                                const std::function<double(double)>& density);
