// The command line's texts: version, help and refusal.
#include "app/shell/CommandLine.h"

#include <cstring>

#include "app/Log.h"
#include "app/shell/ProgramVersion.h"

namespace {

bool IsVersion(const char* argument) {
    return std::strcmp(argument, "--version") == 0;
}

bool IsHelp(const char* argument) {
    return std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0;
}

} // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    CommandLine line;
    if (argc <= 1)
        return line;
    const char* argument = argv[1];
    if (argc == 2 && IsVersion(argument)) {
        line.action = CommandLineAction::ShowVersion;
    } else if (argc == 2 && IsHelp(argument)) {
        line.action = CommandLineAction::ShowHelp;
    } else {
        line.action = CommandLineAction::Refuse;
        // With two known words, the second one is the stray.
        line.refused = IsVersion(argument) || IsHelp(argument) ? argv[2] : argument;
    }
    return line;
}

std::string VersionText() {
    return std::string("vemtra ") + kProgramVersion + "\n";
}

std::string HelpText(const std::string& runFolder, const std::string& dataFolder) {
    std::string text;
    text += "Usage: vemtra [--help | --version]\n\n";
    text += "Vemtra is a real-time OpenGL demo: 87.5 seconds of five scenes (mountains over water,\n"
            "metaballs, a green lattice with TV snow, a flight through a cave and a flight through a\n"
            "space structure with the credits) played in time with its own soundtrack. It starts\n"
            "with a configuration dialog (resolution, colour depth, sound settings), shows a\n"
            "loading screen and then plays and ends by itself.\n\n";
    text += "Keys while it plays:\n"
            "  Escape  end the demo\n"
            "  S       save a screenshot\n\n";
    text += "Files:\n";
    text += "  run folder   " + runFolder + "\n";
    text += std::string("               ") + kLogFileName +
            " (the log of the last run), Vemtra.cfg (the settings),\n";
    text += "               data/shots/VemtraShot_000.tga and on (screenshots, cleared at every start)\n";
    text += "  pictures and music  " + dataFolder + "\n\n";
    text += "A folder that holds a writable data/ (the build's run folder) is used as it is;\n"
            "an installed vemtra runs in $XDG_DATA_HOME/vemtra (~/.local/share/vemtra).\n\n";
    text += "Options:\n"
            "  --help     show this text and exit\n"
            "  --version  show the version and exit\n";
    return text;
}

std::string RefusalText(const std::string& argument) {
    return "vemtra: unknown argument '" + argument + "' (vemtra --help lists the options)\n";
}
