// Log lines found by their text and checked for their order (see LinesInOrder.h).
#include "tests/support/LinesInOrder.h"

namespace {

const std::string kAny = "<any>";

// The expected line cut at each "<any>".
std::vector<std::string> FixedParts(const std::string& expected) {
    std::vector<std::string> parts;
    size_t at = 0;
    for (;;) {
        const size_t any = expected.find(kAny, at);
        parts.push_back(expected.substr(at, any == std::string::npos ? std::string::npos : any - at));
        if (any == std::string::npos)
            return parts;
        at = any + kAny.size();
    }
}

// The index of the first line from `from` on that matches, or lines.size().
size_t FindFrom(const std::vector<std::string>& lines, const std::string& expected, size_t from) {
    for (size_t i = from; i < lines.size(); ++i)
        if (LineMatches(lines[i], expected))
            return i;
    return lines.size();
}

// "line 12 "TEXT"", counted from 1 as an editor counts.
std::string Quoted(size_t index, const std::string& text) {
    return "line " + std::to_string(index + 1) + " \"" + text + "\"";
}

} // namespace

bool LineMatches(const std::string& line, const std::string& expected) {
    const std::vector<std::string> parts = FixedParts(expected);
    if (parts.size() == 1)
        return line == expected;
    // The first part starts the line, the last one ends it, the others follow in order
    // between them (the leftmost place of each leaves the most room for the rest).
    const std::string &first = parts.front(), &last = parts.back();
    if (line.size() < first.size() + last.size() || line.compare(0, first.size(), first) != 0 ||
        line.compare(line.size() - last.size(), last.size(), last) != 0)
        return false;
    const size_t end = line.size() - last.size();
    size_t at = first.size();
    for (size_t i = 1; i + 1 < parts.size(); ++i) {
        const size_t found = line.find(parts[i], at);
        if (found == std::string::npos || found + parts[i].size() > end)
            return false;
        at = found + parts[i].size();
    }
    return true;
}

::testing::AssertionResult LinesInOrder(const std::vector<std::string>& lines,
                                        const std::vector<std::string>& expected) {
    size_t from = 0;                             // just after the line found for the previous expected line
    std::vector<bool> used(lines.size(), false); // lines found for earlier expected lines
    for (size_t i = 0; i < expected.size(); ++i) {
        const size_t at = FindFrom(lines, expected[i], from);
        if (at < lines.size()) {
            used[at] = true;
            from = at + 1;
            continue;
        }
        ::testing::AssertionResult failure = ::testing::AssertionFailure();
        const std::string wanted = "expected line " + std::to_string(i + 1) + " of " +
                                   std::to_string(expected.size()) + " \"" + expected[i] + "\"";
        // Before the previous one, on a line no other expected line took: out of order.
        size_t earlier = FindFrom(lines, expected[i], 0);
        while (earlier < from && used[earlier])
            earlier = FindFrom(lines, expected[i], earlier + 1);
        if (i == 0)
            failure << "missing: " << wanted << " is not among the lines";
        else if (earlier < from)
            failure << "out of order: " << wanted << " is at " << Quoted(earlier, lines[earlier])
                    << ", before " << Quoted(from - 1, lines[from - 1]) << " that it must follow";
        else
            failure << "missing: " << wanted << " is not among the lines (looked after "
                    << Quoted(from - 1, lines[from - 1]) << ")";
        failure << "\nthe " << lines.size() << " lines:";
        for (size_t n = 0; n < lines.size(); ++n)
            failure << "\n  " << n + 1 << ": " << lines[n];
        return failure;
    }
    return ::testing::AssertionSuccess();
}

std::string LineStartingWith(const std::vector<std::string>& lines, const std::string& start) {
    for (const std::string& line : lines)
        if (line.compare(0, start.size(), start) == 0)
            return line;
    return "";
}
