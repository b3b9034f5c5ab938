// The vemtra program's command line: --version and --help answer, anything else is
// refused with the argument named.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/CommandLine.h"
#include "app/shell/ProgramVersion.h"

namespace {

// The tests call the command line functions directly, with no program started and no output
// captured. ParseCommandLine turns an argument list into an action and the refused argument, and a
// table of lists pins down both. The text functions return whole strings: the version text is
// compared exactly, while the help and refusal texts are searched for the parts they must contain.
TEST(CommandLine, AnswersTwoQuestionsAndRefusesTheRest) {
    struct Case {
        std::vector<const char*> arguments; // after the program's name
        CommandLineAction action;
        const char* refused;
    };
    // A question is answered only when it stands alone: after --help or --version a further
    // argument is the one refused, even if it is itself a valid question, and with "data" first it
    // is "data". The empty argument is refused too; its refused text equals that of a plain run,
    // so only the action tells them apart.
    const std::vector<Case> cases = {
        {{}, CommandLineAction::Run, ""},
        {{"--version"}, CommandLineAction::ShowVersion, ""},
        {{"--help"}, CommandLineAction::ShowHelp, ""},
        {{"-h"}, CommandLineAction::ShowHelp, ""},
        {{"--fullscreen"}, CommandLineAction::Refuse, "--fullscreen"},
        {{""}, CommandLineAction::Refuse, ""},
        {{"-version"}, CommandLineAction::Refuse, "-version"},
        {{"--help", "me"}, CommandLineAction::Refuse, "me"},
        {{"--version", "--help"}, CommandLineAction::Refuse, "--help"},
        {{"data", "--version"}, CommandLineAction::Refuse, "data"},
    };
    for (const Case& c : cases) {
        // The program's name takes the first place, as in main. No null pointer closes the array,
        // so the parser has to stop at the count.
        std::vector<const char*> argv = {"vemtra"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        const CommandLine line = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
        std::string trace;
        for (const char* argument : c.arguments)
            trace += std::string(" '") + argument + "'";
        SCOPED_TRACE("vemtra" + trace);
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(line.refused, c.refused);
    }
}

TEST(CommandLine, TextsNameTheVersionTheFilesAndTheArgument) {
    EXPECT_EQ(VersionText(), std::string("vemtra ") + kProgramVersion + "\n");
    const std::string help = HelpText("/home/viewer/.local/share/vemtra", "/usr/share/games/vemtra/data");
    for (const char* part :
         {"Usage: vemtra", "/home/viewer/.local/share/vemtra", "/usr/share/games/vemtra/data",
          "VemtraLog.txt", "Vemtra.cfg", "Escape", "S       save a screenshot"})
        EXPECT_NE(help.find(part), std::string::npos) << part;
    const std::string refusal = RefusalText("--bogus");
    EXPECT_NE(refusal.find("'--bogus'"), std::string::npos);
    // The first line break must also be the last character, which rules out both a second line and
    // a missing break.
    EXPECT_EQ(refusal.find('\n'), refusal.size() - 1) << "one line";
}

} // namespace
