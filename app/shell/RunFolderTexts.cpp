// The run folder's two boxes.
#include "app/shell/RunFolderTexts.h"

// Puts `reason` in unchanged between blank lines; an empty one leaves just a gap.
std::string RunFolderFailureText(const std::string& reason) {
    return "Vemtra cannot make its folder for the settings,\nthe log and the screenshots:\n\n" + reason +
           "\n\nNothing was written.";
}

// Returned by value: a c_str() taken from the temporary lasts only for that full expression.
std::string RunFolderInUseText(const std::string& folder) {
    return "Vemtra is already running in this folder:\n\n" + folder +
           "\n\nOnly one demo plays from a folder at a time.";
}
