// BenchmarkRounds: each run is a child process started through the shell with its
// output read back; the arguments are the benchmark's own, quoted.
#include "tools/common/BenchmarkRounds.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>

namespace {

// Inside single quotes the shell treats no character as special, so the quote itself is the one
// case to handle: it closes the string, adds an escaped quote and opens the string again. The text
// it's becomes 'it'\''s'. An empty text becomes '' and so still counts as one argument.
std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// readlink writes no terminating null, so the string is built from the length it returns. A failed
// call gives an empty string.
std::string ThisProgram() {
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
}

// One run's output; false when it could not run or failed (its errors went to stderr).
bool RunOnce(const std::string& folder, const std::string& program, const std::vector<std::string>& arguments,
             std::string& output) {
    std::string command;
    // The && keeps the benchmark from running in the wrong folder when cd fails; the shell then
    // ends with an error and the run counts as failed.
    if (!folder.empty())
        command = "cd " + Quoted(folder) + " && ";
    // With exec the benchmark takes the shell's place, so the status pclose returns below is the
    // benchmark's own.
    command += "exec " + Quoted(program);
    for (const std::string& argument : arguments)
        command += " " + Quoted(argument);
    // Last: an older benchmark that reads its options in pairs leaves a lone last one alone.
    command += " --once";
    // RunBenchmarkRounds passes the same string for both builds, so the text of the run before has
    // to go first.
    output.clear();
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return false;
    char buffer[1024];
    // A line longer than the buffer arrives in pieces, which the appending joins again. Reading
    // goes on to the end of the output before pclose, so the child is never left writing to a
    // closed pipe.
    while (std::fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    const int status = ::pclose(pipe);
    // A child ended by a signal has no exit code, so WIFEXITED is asked before WEXITSTATUS.
    return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Sorts its own copy, so the caller's values stay in run order. An even count takes the mean of
// the middle two: 9, 1, 4, 2 sorts to 1, 2, 4, 9 and gives 3. There must be at least one value;
// the callers test for an empty list first.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// Enough digits for a figure of any size, without a long tail.
std::string Formatted(double value) {
    char text[32];
    // The size without the sign picks the decimals, so -12.34 is shown like 12.34: 123.4 gives
    // 123, 12.34 gives 12.3, 1.234 gives 1.23 and 0.1234 gives 0.123.
    const double size = std::abs(value);
    std::snprintf(text, sizeof text,
                  size >= 100  ? "%.0f"
                  : size >= 10 ? "%.1f"
                  : size >= 1  ? "%.2f"
                               : "%.3f",
                  value);
    return text;
}

// The values of one label over all rounds. Either list may be empty, when just one of the builds
// prints that figure.
struct Series {
    std::string unit;
    std::vector<double> mine;
    std::vector<double> other;
};

} // namespace

// The two blanks after the padded label stay even when the label is longer than 50 characters, so
// ReadFigures still finds its end. A label must not hold two blanks in a row itself, or it would
// be cut there.
void PrintFigure(const char* label, double value, const char* unit) {
    std::printf("  %-50s  %10.3f %s\n", label, value, unit);
}

Figures ReadFigures(const std::string& output) {
    Figures figures;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("  ", 0) != 0)
            continue;
        // The label runs to the first two blanks in a row; the number follows them.
        const size_t begin = line.find_first_not_of(' ');
        // A line of blanks has no label start, and searching on from npos would make no sense, so
        // both cases end as a missing gap.
        const size_t gap = begin == std::string::npos ? std::string::npos : line.find("  ", begin);
        if (gap == std::string::npos)
            continue;
        Figure figure;
        figure.label = line.substr(begin, gap - begin);
        // Without its colon, "load:" from one build and "load" from another count as the same
        // figure in the medians.
        if (!figure.label.empty() && figure.label.back() == ':')
            figure.label.pop_back();
        std::istringstream rest(line.substr(gap));
        std::string number;
        // The number is read as a word first, so that the check below can see whether all of it is
        // numeric. A line without a unit is dropped here.
        if (!(rest >> number >> figure.unit))
            continue;
        char* end = nullptr;
        figure.value = std::strtod(number.c_str(), &end);
        // strtod must have used the whole word: "12.3" is kept, while "12ms" or "3/4" stops early
        // and the line is left out.
        if (end != number.c_str() && *end == '\0')
            figures.push_back(figure);
    }
    return figures;
}

bool FindFigure(const Figures& figures, const std::string& label, double& value) {
    for (const Figure& figure : figures)
        if (figure.label == label) {
            // With duplicate labels the first one counts. When none matches, the caller's value is
            // left as it was.
            value = figure.value;
            return true;
        }
    return false;
}

bool ParseBenchmarkRounds(int argc, char** argv, BenchmarkRounds& rounds) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--once") {
            // Not added to the passed-on arguments, since RunOnce appends --once to each command
            // itself.
            rounds.once = true;
        } else if (argument == "--runs" || argument == "--against") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs a value\n", argument.c_str());
                return false;
            }
            const std::string value = argv[++i];
            if (argument == "--against") {
                rounds.against = value;
                continue;
            }
            // atoi gives 0 for a word that is no number, so the range check below turns that away
            // too.
            rounds.runs = std::atoi(value.c_str());
            if (rounds.runs < 1 || rounds.runs > 100) {
                std::fprintf(stderr, "--runs takes 1 to 100\n");
                return false;
            }
        } else {
            // Anything unknown is kept in its order for the benchmark itself, which has to do its
            // own checking.
            rounds.arguments.push_back(argument);
        }
    }
    return true;
}

int RunBenchmarkRounds(const BenchmarkRounds& rounds) {
    const std::string self = ThisProgram();
    const std::string other = rounds.against.empty() ? std::string() : rounds.against + "/" + rounds.tool;
    const std::string otherFolder =
        rounds.against.empty() || !rounds.inRunFolder ? std::string() : rounds.against + "/run";
    // Checked before the first round, so a missing build is reported at once and not after a full
    // run of this one.
    if (!other.empty() && ::access(other.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "no benchmark %s (build it there first)\n", other.c_str());
        return 1;
    }
    // The figures in the order this build prints them, then any the other build alone has.
    std::vector<std::string> order;
    // The map sorts by label, which is why the printing order is kept apart in `order`.
    std::map<std::string, Series> series;
    auto add = [&](const Figures& figures, bool mine) {
        for (const Figure& figure : figures) {
            // The label has to be looked up before series[...] below creates its entry; afterwards
            // it would always count as known.
            if (!series.count(figure.label))
                order.push_back(figure.label);
            Series& s = series[figure.label];
            s.unit = figure.unit;
            (mine ? s.mine : s.other).push_back(figure.value);
        }
    };
    std::string lastOutput;
    for (int run = 1; run <= rounds.runs; ++run) {
        std::fprintf(stderr, "run %d of %d\n", run, rounds.runs);
        std::string output;
        if (!RunOnce(std::string(), self, rounds.arguments, output)) {
            std::fprintf(stderr, "this build's run failed:\n%s\n", output.c_str());
            return 1;
        }
        // This build's figures go in first in each round, which puts its labels ahead of those
        // only the other build prints.
        add(rounds.read(output), true);
        // Copied now because the other build's run overwrites `output`.
        lastOutput = output;
        if (!other.empty()) {
            if (!RunOnce(otherFolder, other, rounds.arguments, output)) {
                std::fprintf(stderr, "the run of %s failed:\n%s\n", other.c_str(), output.c_str());
                return 1;
            }
            add(rounds.read(output), false);
        }
    }

    std::printf("%s\n", lastOutput.c_str());
    std::printf("Medians of %d runs, each in a process of its own%s\n", rounds.runs,
                other.empty() ? ":" : ", alternating with the other build's:");
    if (other.empty())
        std::printf("  %-50s %12s\n", "", "this build");
    else
        std::printf("  %-50s %12s %12s  other / this   (other: %s)\n", "", "this build", "other build",
                    rounds.against.c_str());
    for (const std::string& label : order) {
        const Series& s = series[label];
        const std::string mine = s.mine.empty() ? "-" : Formatted(Median(s.mine)) + " " + s.unit;
        if (other.empty()) {
            std::printf("  %-50s %12s\n", label.c_str(), mine.c_str());
            continue;
        }
        const std::string theirs = s.other.empty() ? "-" : Formatted(Median(s.other)) + " " + s.unit;
        std::string ratio;
        // Above 1 the other build's figure is the larger: medians of 30 there and 20 here print
        // 1.50. The column stays blank when a side has no values or this build's median is zero,
        // which could not be divided by.
        if (!s.mine.empty() && !s.other.empty() && Median(s.mine) != 0.0) {
            char text[32];
            std::snprintf(text, sizeof text, "%.2f", Median(s.other) / Median(s.mine));
            ratio = text;
        }
        std::printf("  %-50s %12s %12s  %s\n", label.c_str(), mine.c_str(), theirs.c_str(), ratio.c_str());
    }
    return 0;
}
