// Log lines found by their text, not by their position: a check of "the nineteenth line"
// breaks as soon as an unrelated line is written before it, while a check that looks each
// line up by its text and then compares the order only fails when the demo's own sequence
// changes. Used by the unit, GL and end-to-end tests on the lines of the demo's log.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Whether a line is the expected one, in which "<any>" stands for any text (a hardware
// name, a frame rate, a display list's number).
bool LineMatches(const std::string& line, const std::string& expected);

// Whether every expected line is among `lines`, each one after the line found for the one
// before it; other lines may come between. The failure names the first expected line
// that is missing or out of order, the line it must follow, and lists the lines.
::testing::AssertionResult LinesInOrder(const std::vector<std::string>& lines,
                                        const std::vector<std::string>& expected);

// The first line that starts with `start`, or "" when there is none: for a line whose
// end varies and is checked on its own (a count, a rate).
std::string LineStartingWith(const std::vector<std::string>& lines, const std::string& start);
