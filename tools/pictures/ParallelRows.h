// Runs a per-row function over all rows of a picture on every available core. Rows are
// independent pure functions of their coordinates, so the result does not depend on the
// number of threads or their timing: the generator stays deterministic.
#pragma once

#include <functional>

void ForEachRow(int height, const std::function<void(int y)>& row);
