// The settings file "Vemtra.cfg" and the state of the configuration dialog's controls,
// kept apart from the dialog's widgets so each step can be checked on its own.
//
// The configuration dialog calls LoadDialogState when it opens and ExecuteConfiguration
// on "Execute". The file is 15 bytes: nine setting bytes and the signature "Vemtra",
// which is written every time and never checked. Main thread only.
#pragma once

#include "app/Configuration.h"

class Log;

extern const char* const kConfigFileName; // "Vemtra.cfg", in the working directory

struct ResolutionEntry {
    const char* text;
    int width;
    int height;
    int bpp;
};

// The listed sizes: a mode switch to each of them when fullscreen.
constexpr int kResolutionCount = 14;
constexpr int kDefaultResolution = 11; // "800 x 600 x 32 bpp"
extern const ResolutionEntry kResolutions[kResolutionCount];

// The last entry of the list, after the listed sizes: the screen the dialog is on, in its
// own mode, with the picture in the screen's largest 4:3 area. Its text carries the
// screen's size, so it is formatted when the dialog opens.
constexpr int kDesktopResolution = kResolutionCount;
constexpr int kResolutionListCount = kResolutionCount + 1;
extern const char* const kDesktopEntryFormat; // "Desktop (%d x %d)": width, height
constexpr int kDesktopBpp = 32;

constexpr int kMixRateCount = 7;
constexpr int kDefaultMixRate = 4; // "44100 Hz"
extern const char* const kMixRateTexts[kMixRateCount];

// What the dialog's controls show: list selections (-1 = nothing selected) and the
// checked state of every check box and radio button; and the screen the dialog is on,
// whose size the "Desktop" entry uses.
struct ConfigDialogState {
    int resolution = -1;
    bool fullscreen = false;
    bool cinemascope = false;
    int mixRate = -1;
    bool noInterpolation = false;
    bool linearInterpolation = false;
    bool splineInterpolation = false;
    bool mix16Bit = false;
    bool stereo = false;
    bool declicking = false;
    bool volumeRamps = false;
    DisplayRect screen;
};

// Opens the file and reads up to 15 bytes into `record`; bytes the file does not hold
// are 0. Logs the try and the outcome. False when the file cannot be opened.
bool LoadConfigFile(Log* log, ConfigFileRecord& record);

// The controls when there is no file: 800 x 600 x 32, fullscreen, 44100 Hz, linear
// interpolation and all four quality boxes checked.
ConfigDialogState DefaultDialogState();

// The controls for a stored record. A list index outside its list (a damaged or
// hand-made file) selects that list's default entry, so the demo never gets a window
// of size 0. An interpolation value other than 0, 1 or 2 checks no radio button.
ConfigDialogState DialogStateFromRecord(const ConfigFileRecord& record);

// LoadConfigFile followed by the state for the record, or the defaults without a file.
ConfigDialogState LoadDialogState(Log* log);

// "Execute": the controls into `settings` and the record to save. With no radio button
// checked, `settings.interpolation` keeps its previous value. The "Desktop" entry sets
// the picture area of `state.screen` as width and height (a screen without a size
// gives the default entry instead).
ConfigFileRecord ApplyDialogState(const ConfigDialogState& state, Configuration& settings);

// Replaces the file with the 15 bytes (a new file renamed over the old one, so a failed
// save keeps the old file byte for byte). Logs the try and the outcome.
bool SaveConfigFile(Log* log, const ConfigFileRecord& record);

// Removes what saves stopped before their end left beside the file (a process killed
// between writing the new file and renaming it); answers how many. Called at start,
// by the one demo that runs in the folder.
int RemoveInterruptedSaves();

// ApplyDialogState and SaveConfigFile; the settings hold even when saving fails.
void ExecuteConfiguration(Log* log, const ConfigDialogState& state, Configuration& settings);
