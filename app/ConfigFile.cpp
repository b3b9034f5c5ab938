// Settings file reading and writing, and the mapping between its bytes, the dialog's
// controls and the Configuration record.
#include "app/ConfigFile.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "app/Log.h"
#include "app/PictureArea.h"
#include "platform/FileSystem.h"
#include "platform/RunFolderFiles.h"

const char* const kConfigFileName = "Vemtra.cfg";

const ResolutionEntry kResolutions[kResolutionCount] = {
    {"320 x 240 x 16 bpp", 320, 240, 16},     {"400 x 300 x 16 bpp", 400, 300, 16},
    {"512 x 384 x 16 bpp", 512, 384, 16},     {"640 x 480 x 16 bpp", 640, 480, 16},
    {"800 x 600 x 16 bpp", 800, 600, 16},     {"1024 x 768 x 16 bpp", 1024, 768, 16},
    {"1280 x 1024 x 16 bpp", 1280, 1024, 16}, {"320 x 240 x 32 bpp", 320, 240, 32},
    {"400 x 300 x 32 bpp", 400, 300, 32},     {"512 x 384 x 32 bpp", 512, 384, 32},
    {"640 x 480 x 32 bpp", 640, 480, 32},     {"800 x 600 x 32 bpp", 800, 600, 32},
    {"1024 x 768 x 32 bpp", 1024, 768, 32},   {"1280 x 1024 x 32 bpp", 1280, 1024, 32},
};

const char* const kDesktopEntryFormat = "Desktop (%d x %d)";

const char* const kMixRateTexts[kMixRateCount] = {"11025 Hz", "16000 Hz", "22050 Hz", "32000 Hz",
                                                  "44100 Hz", "48000 Hz", "64000 Hz"};

namespace {

constexpr char kSignature[6] = {'V', 'e', 'm', 't', 'r', 'a'};

// An index into a list of `count` entries, or the list's default entry when it lies outside.
int IndexOrDefault(int index, int count, int fallback) {
    return index >= 0 && index < count ? index : fallback;
}

} // namespace

bool LoadConfigFile(Log* log, ConfigFileRecord& record) {
    record = ConfigFileRecord();
    log->Message("CNFG: Try to Load '%s'", kConfigFileName);
    // Only a plain file is settings: a FIFO, a device, a folder or a link in its place
    // gives the defaults, as a missing file does.
    const FileHandle file = OpenRunFolderFile(kConfigFileName, "rb");
    if (!file) {
        log->Message("CNFG: Failed to Load '%s'\n      Using Defaults...", kConfigFileName);
        return false;
    }
    log->Message("CNFG: Success to Load '%s'", kConfigFileName);
    // A short file leaves the bytes it does not hold at 0.
    unsigned char bytes[sizeof(ConfigFileRecord)] = {};
    const size_t held = std::fread(bytes, 1, sizeof bytes, file.get());
    std::memcpy(&record, bytes, held);
    return true;
}

ConfigDialogState DefaultDialogState() {
    ConfigDialogState state;
    state.resolution = kDefaultResolution;
    state.fullscreen = true;
    state.cinemascope = false;
    state.mixRate = kDefaultMixRate;
    state.linearInterpolation = true;
    state.mix16Bit = true;
    state.stereo = true;
    state.declicking = true;
    state.volumeRamps = true;
    return state;
}

ConfigDialogState DialogStateFromRecord(const ConfigFileRecord& record) {
    ConfigDialogState state;
    state.resolution = IndexOrDefault(record.resolution, kResolutionListCount, kDefaultResolution);
    state.fullscreen = record.fullscreen != 0;
    state.cinemascope = record.cinemascope != 0;
    state.mixRate = IndexOrDefault(record.mixRate, kMixRateCount, kDefaultMixRate);
    state.noInterpolation = record.interpolation == 0;
    state.linearInterpolation = record.interpolation == 1;
    state.splineInterpolation = record.interpolation == 2;
    state.mix16Bit = record.mix16Bit != 0;
    state.stereo = record.stereo != 0;
    state.declicking = record.declicking != 0;
    state.volumeRamps = record.volumeRamps != 0;
    return state;
}

ConfigDialogState LoadDialogState(Log* log) {
    ConfigFileRecord record;
    if (!LoadConfigFile(log, record))
        return DefaultDialogState();
    return DialogStateFromRecord(record);
}

ConfigFileRecord ApplyDialogState(const ConfigDialogState& state, Configuration& settings) {
    ConfigFileRecord record;
    int resolution = IndexOrDefault(state.resolution, kResolutionListCount, kDefaultResolution);
    const PictureArea area = FitPictureArea(state.screen.width, state.screen.height);
    if (resolution == kDesktopResolution && area.width > 0) {
        settings.width = area.width;
        settings.height = area.height;
        settings.bpp = kDesktopBpp;
        settings.desktop = true;
        settings.screen = state.screen;
    } else {
        if (resolution == kDesktopResolution)
            resolution = kDefaultResolution; // no screen to take the size from
        settings.width = kResolutions[resolution].width;
        settings.height = kResolutions[resolution].height;
        settings.bpp = kResolutions[resolution].bpp;
        settings.desktop = false;
        settings.screen = DisplayRect();
    }
    record.resolution = static_cast<int8_t>(resolution);

    settings.fullscreen = state.fullscreen;
    settings.cinemascope = state.cinemascope;
    record.fullscreen = state.fullscreen ? 1 : 0;
    record.cinemascope = state.cinemascope ? 1 : 0;

    settings.mixRate = IndexOrDefault(state.mixRate, kMixRateCount, kDefaultMixRate);
    record.mixRate = static_cast<uint8_t>(settings.mixRate);

    // Checked in this order; with none checked the previous value stays.
    if (state.noInterpolation)
        settings.interpolation = 0;
    if (state.linearInterpolation)
        settings.interpolation = 1;
    if (state.splineInterpolation)
        settings.interpolation = 2;
    record.interpolation = static_cast<uint8_t>(settings.interpolation & 0xFF);

    settings.mix16Bit = state.mix16Bit;
    settings.stereo = state.stereo;
    settings.declicking = state.declicking;
    settings.volumeRamps = state.volumeRamps;
    record.mix16Bit = state.mix16Bit ? 1 : 0;
    record.stereo = state.stereo ? 1 : 0;
    record.declicking = state.declicking ? 1 : 0;
    record.volumeRamps = state.volumeRamps ? 1 : 0;

    std::memcpy(record.signature, kSignature, sizeof record.signature);
    return record;
}

bool SaveConfigFile(Log* log, const ConfigFileRecord& record) {
    log->Message("CNFG: Try to Save '%s'", kConfigFileName);
    // Written beside the old file and renamed over it: a failed or interrupted save
    // leaves the previous settings as they were instead of an empty or short file.
    if (!ReplaceFile(kConfigFileName, &record, sizeof record)) {
        log->Message("CNFG: Failed to Save '%s'", kConfigFileName);
        return false;
    }
    log->Message("CNFG: Success to Save '%s'", kConfigFileName);
    return true;
}

namespace {

bool IsSettingsFile(const std::string& name) {
    return name == kConfigFileName;
}

} // namespace

int RemoveInterruptedSaves() {
    return RemoveInterruptedReplacements(".", IsSettingsFile);
}

void ExecuteConfiguration(Log* log, const ConfigDialogState& state, Configuration& settings) {
    SaveConfigFile(log, ApplyDialogState(state, settings));
}
