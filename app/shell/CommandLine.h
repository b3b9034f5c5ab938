// The vemtra program's command line. The demo itself takes no arguments: everything it
// is told comes from the configuration dialog and Vemtra.cfg. The command line only
// asks about the program (--version, --help); anything else is refused before the demo
// starts.
#pragma once

#include <string>

enum class CommandLineAction { Run, ShowVersion, ShowHelp, Refuse };

struct CommandLine {
    CommandLineAction action = CommandLineAction::Run;
    std::string refused; // Refuse: the first argument that was not understood
};

CommandLine ParseCommandLine(int argc, const char* const* argv);

// "vemtra <version>", the version line.
std::string VersionText();

// What the program does, where its files are (the run folder and data folder this
// start would use) and the keys it takes.
std::string HelpText(const std::string& runFolder, const std::string& dataFolder);

// The one-line refusal of an argument.
std::string RefusalText(const std::string& argument);

// Exit code of a refused command line (2, as the shell's tools use it).
constexpr int kCommandLineRefused = 2;
