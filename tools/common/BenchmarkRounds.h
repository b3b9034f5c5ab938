// Benchmarks that print figures run their measurement several times, each time in a
// process of its own (the benchmark itself with --once), and print the median of each
// figure. Named another build folder with --against, they run that build's copy of the
// same benchmark in the same rounds, alternating with their own runs, so both builds
// see the same load on a shared machine, and print its medians beside their own.
// Main thread of a benchmark program only.
//
//   benchmark [its own options] [--runs N] [--against BUILD_FOLDER]
#pragma once

#include <functional>
#include <string>
#include <vector>

// One figure of a run: "  label   12.3 ms" in a benchmark's output.
struct Figure {
    std::string label;
    double value = 0.0;
    std::string unit;
};
using Figures = std::vector<Figure>;

// Prints a figure line as ReadFigures reads it back.
void PrintFigure(const char* label, double value, const char* unit);
// The figure lines of a run's output: two blanks, a label (any text), blanks, a number
// and its unit, the line's end or further text after them. Other lines are left out.
Figures ReadFigures(const std::string& output);
// The value of the figure labelled `label`; false when there is none.
bool FindFigure(const Figures& figures, const std::string& label, double& value);

struct BenchmarkRounds {
    // The benchmark's own options, passed on to every run.
    std::vector<std::string> arguments;
    // True with --once: measure once and print the figures (the run the rounds start).
    bool once = false;
    int runs = 5;
    std::string against; // another build folder; empty for none
    // Where the benchmark lies in a build folder ("tools/vemtra_bench_startup"), and
    // whether it runs in the build's run folder (run/, with data/).
    std::string tool;
    bool inRunFolder = false;
    // A run's figures from its output; ReadFigures unless a benchmark reads more (the
    // lines an older build prints) or adds figures derived from the read ones.
    std::function<Figures(const std::string& output)> read = ReadFigures;
};

// Splits the rounds' own options off the arguments; false with a message on stderr
// when one is malformed.
bool ParseBenchmarkRounds(int argc, char** argv, BenchmarkRounds& rounds);
// Runs the rounds and prints the medians (and the last run of this build in full);
// the program's exit code.
int RunBenchmarkRounds(const BenchmarkRounds& rounds);
