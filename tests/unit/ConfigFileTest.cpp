// The settings file: defaults, the exact bytes written, reading back every field,
// short and damaged files, and the log lines of loading and saving.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include <string>
#include <vector>

#include "app/ConfigFile.h"
#include "app/Log.h"
#include "tests/support/LinesInOrder.h"
#include "tests/support/TestSupport.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Builds a complete file image of 15 bytes: nine settings, then the six letters without a closing
// zero. The settings stand in the order resolution, fullscreen, cinemascope, mixing rate,
// interpolation, 16 bit, stereo, declicking, volume ramps, and the byte lists in the tests below
// rely on it.
Bytes WithSignature(Bytes settings) {
    for (char c : std::string("Vemtra"))
        settings.push_back(static_cast<unsigned char>(c));
    return settings;
}

// Compares the eleven controls that the file stores. The screen is left out because it comes from
// the running machine and not from the file. A newly stored control has to be added here, or the
// round trip test will not notice its loss.
bool SameState(const ConfigDialogState& a, const ConfigDialogState& b) {
    return a.resolution == b.resolution && a.fullscreen == b.fullscreen && a.cinemascope == b.cinemascope &&
           a.mixRate == b.mixRate && a.noInterpolation == b.noInterpolation &&
           a.linearInterpolation == b.linearInterpolation && a.splineInterpolation == b.splineInterpolation &&
           a.mix16Bit == b.mix16Bit && a.stereo == b.stereo && a.declicking == b.declicking &&
           a.volumeRamps == b.volumeRamps;
}

// Every file in the working directory but the log: a save leaves nothing stray.
std::vector<std::string> FilesBesideTheLog() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        if (entry.path().filename() != "VemtraLog.txt")
            names.push_back(entry.path().filename().string());
    return names;
}

// Each test gets a fresh fixture. Members are built in this order and destroyed in reverse, so the
// log exists only while the scratch directory does.
class ConfigFileTest : public ::testing::Test {
  protected:
    ScratchDirectory dir;
    Log log;
};

TEST_F(ConfigFileTest, MissingFileGivesTheDefaultsAndSaysSo) {
    const ConfigDialogState state = LoadDialogState(&log);
    EXPECT_EQ(state.resolution, 11);
    EXPECT_TRUE(state.fullscreen);
    EXPECT_FALSE(state.cinemascope);
    EXPECT_EQ(state.mixRate, 4);
    EXPECT_FALSE(state.noInterpolation);
    EXPECT_TRUE(state.linearInterpolation);
    EXPECT_FALSE(state.splineInterpolation);
    EXPECT_TRUE(state.mix16Bit && state.stereo && state.declicking && state.volumeRamps);
    EXPECT_EQ(ReadLogLines(),
              (std::vector<std::string>{"CNFG: Try to Load 'Vemtra.cfg'", "CNFG: Failed to Load 'Vemtra.cfg'",
                                        "      Using Defaults..."}));
}

// Whatever stands in the file's place that is not a plain file gives the defaults at
// once: a FIFO would block the start for ever, a folder would read as all zeros, a
// link may lead out of the run folder.
TEST_F(ConfigFileTest, AnythingButAPlainFileGivesTheDefaults) {
    // The link's target is a well-formed file with every setting at zero. Were the link followed,
    // the state would be resolution 0 in a window, which differs from the defaults, so the
    // comparison would fail.
    WriteFileBytes("outside.cfg", WithSignature({0, 0, 0, 0, 0, 0, 0, 0, 0}));
    for (const char* kind : {"fifo", "folder", "link"}) {
        SCOPED_TRACE(kind);
        // Clears whatever kind the previous round left, folders included; for a link it removes
        // the link and not its target.
        std::filesystem::remove_all("Vemtra.cfg");
        // The log is compared as a whole, so each round has to begin without the lines of the one
        // before.
        std::remove("VemtraLog.txt");
        const std::string k = kind;
        if (k == "fifo") {
            ASSERT_EQ(::mkfifo("Vemtra.cfg", 0644), 0);
        } else if (k == "folder") {
            ASSERT_EQ(::mkdir("Vemtra.cfg", 0755), 0);
        } else {
            ASSERT_EQ(::symlink("outside.cfg", "Vemtra.cfg"), 0);
        }
        EXPECT_TRUE(SameState(LoadDialogState(&log), DefaultDialogState()));
        EXPECT_EQ(ReadLogLines(),
                  (std::vector<std::string>{"CNFG: Try to Load 'Vemtra.cfg'",
                                            "CNFG: Failed to Load 'Vemtra.cfg'", "      Using Defaults..."}));
    }
}

// A save stopped between its new file and the rename leaves the new file behind; the
// next start removes it, and nothing else.
TEST_F(ConfigFileTest, TheNextStartRemovesWhatAnInterruptedSaveLeft) {
    // Values that differ from the defaults, so a file rewritten from the defaults would not pass
    // for an untouched one.
    const Bytes settings = WithSignature({3, 0, 1, 2, 2, 0, 1, 0, 1});
    WriteFileBytes("Vemtra.cfg", settings);
    WriteFileBytes("Vemtra.cfg.q7Lm2X", settings);
    // Shares the prefix of the leftover but not its form, so removal by prefix alone would wrongly
    // take it.
    WriteFileBytes("Vemtra.cfg.bak", settings);
    // The result is the number of files removed.
    EXPECT_EQ(RemoveInterruptedSaves(), 1);
    std::vector<std::string> left = FilesBesideTheLog();
    // A directory listing comes in no defined order, so the names are sorted before they are
    // compared.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"Vemtra.cfg", "Vemtra.cfg.bak"}));
    EXPECT_EQ(ReadFileBytes("Vemtra.cfg"), settings);
}

TEST_F(ConfigFileTest, ExecuteWithTheDefaultsWritesTheDefaultRecordAndLogsTheSave) {
    Configuration settings;
    // The load is an argument of the call and so finishes before the save begins, which puts its
    // log lines first. No file exists yet, so it supplies the defaults.
    ExecuteConfiguration(&log, LoadDialogState(&log), settings);
    EXPECT_EQ(ReadFileBytes("Vemtra.cfg"), WithSignature({11, 1, 0, 4, 1, 1, 1, 1, 1}));
    EXPECT_EQ(settings.width, 800);
    EXPECT_EQ(settings.height, 600);
    EXPECT_EQ(settings.bpp, 32);
    EXPECT_TRUE(settings.fullscreen);
    EXPECT_EQ(settings.mixRate, 4);
    EXPECT_EQ(settings.interpolation, 1);
    EXPECT_TRUE(
        LinesInOrder(ReadLogLines(), {"CNFG: Failed to Load 'Vemtra.cfg'", "CNFG: Try to Save 'Vemtra.cfg'",
                                      "CNFG: Success to Save 'Vemtra.cfg'"}));
}

// Each row changes fields away from the defaults; the file must hold exactly these
// bytes and bring back exactly the same controls and settings.
TEST_F(ConfigFileTest, EveryFieldSurvivesSaveAndLoad) {
    struct Case {
        int resolution;
        bool fullscreen, cinemascope;
        int mixRate, interpolation;
        bool mix16Bit, stereo, declicking, volumeRamps;
        int width, height, bpp;
    };
    // The first three rows use the 16 bpp half of the resolution list and the last three the 32
    // bpp half, seven places further on: 3 and 10 are both 640 x 480. Interpolation takes each of
    // its three values twice, and the mixing rates include both ends of their list, 0 and 6.
    const Case cases[] = {
        {0, false, false, 0, 0, false, false, false, false, 320, 240, 16},
        {3, true, true, 6, 2, true, false, true, false, 640, 480, 16},
        {6, false, true, 1, 1, false, true, false, true, 1280, 1024, 16},
        {7, true, false, 2, 0, true, true, false, false, 320, 240, 32},
        {10, false, false, 3, 2, false, false, true, true, 640, 480, 32},
        {13, true, true, 5, 1, true, true, true, true, 1280, 1024, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resolution);
        ConfigDialogState state;
        state.resolution = c.resolution;
        state.fullscreen = c.fullscreen;
        state.cinemascope = c.cinemascope;
        state.mixRate = c.mixRate;
        // The file keeps one number where the dialog has three buttons; comparing it with 0, 1 and
        // 2 checks exactly one of them.
        state.noInterpolation = c.interpolation == 0;
        state.linearInterpolation = c.interpolation == 1;
        state.splineInterpolation = c.interpolation == 2;
        state.mix16Bit = c.mix16Bit;
        state.stereo = c.stereo;
        state.declicking = c.declicking;
        state.volumeRamps = c.volumeRamps;

        Configuration settings;
        ExecuteConfiguration(&log, state, settings);
        // A checked box is stored as the byte 1 and an unchecked one as 0.
        EXPECT_EQ(
            ReadFileBytes("Vemtra.cfg"),
            WithSignature({static_cast<unsigned char>(c.resolution), c.fullscreen, c.cinemascope,
                           static_cast<unsigned char>(c.mixRate), static_cast<unsigned char>(c.interpolation),
                           c.mix16Bit, c.stereo, c.declicking, c.volumeRamps}));
        EXPECT_EQ(settings.width, c.width);
        EXPECT_EQ(settings.height, c.height);
        EXPECT_EQ(settings.bpp, c.bpp);
        EXPECT_EQ(settings.fullscreen, c.fullscreen);
        EXPECT_EQ(settings.cinemascope, c.cinemascope);
        EXPECT_EQ(settings.mixRate, c.mixRate);
        EXPECT_EQ(settings.interpolation, c.interpolation);
        EXPECT_EQ(settings.mix16Bit, c.mix16Bit);
        EXPECT_EQ(settings.stereo, c.stereo);
        EXPECT_EQ(settings.declicking, c.declicking);
        EXPECT_EQ(settings.volumeRamps, c.volumeRamps);

        // Loads the file just saved, so writer and reader must agree on the place of each field
        // and not merely on the bytes.
        EXPECT_TRUE(SameState(LoadDialogState(&log), state));
    }
}

TEST_F(ConfigFileTest, ShortFilesCountMissingBytesAsZero) {
    struct Case {
        Bytes file;
        int resolution, mixRate;
        bool fullscreen, noInterpolation, volumeRamps;
    };
    // An empty file differs from a missing one: it loads as all zeros, so resolution 0 and not the
    // default 11. In the third row the interpolation byte is missing and reads as 0, which checks
    // "no interpolation". The fourth row stops one byte short of the volume ramps, and the last
    // one breaks off inside the signature, where no setting is lost.
    const Case cases[] = {
        {{}, 0, 0, false, true, false},
        {{5}, 5, 0, false, true, false},
        {{5, 1, 1, 2}, 5, 2, true, true, false},
        {{12, 1, 0, 6, 2, 1, 1, 1}, 12, 6, true, false, false},
        {{12, 1, 0, 6, 1, 1, 1, 1, 1, 'V', 'e'}, 12, 6, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.size());
        WriteFileBytes("Vemtra.cfg", c.file);
        const ConfigDialogState state = LoadDialogState(&log);
        EXPECT_EQ(state.resolution, c.resolution);
        EXPECT_EQ(state.mixRate, c.mixRate);
        EXPECT_EQ(state.fullscreen, c.fullscreen);
        EXPECT_EQ(state.noInterpolation, c.noInterpolation);
        EXPECT_EQ(state.volumeRamps, c.volumeRamps);
    }
    // A short file still counts as loaded, so the log must not report a failure.
    EXPECT_EQ(ReadLogLines().back(), "CNFG: Success to Load 'Vemtra.cfg'");
}

TEST_F(ConfigFileTest, TheSignatureIsNeverChecked) {
    // Nine settings, six wrong signature letters and five bytes beyond the record: neither the
    // wrong letters nor the surplus may make the load fail.
    WriteFileBytes("Vemtra.cfg",
                   {2, 0, 1, 3, 2, 0, 1, 0, 1, 'x', 'x', 'x', 'x', 'x', 'x', 'e', 'x', 't', 'r', 'a'});
    ConfigFileRecord record;
    ASSERT_TRUE(LoadConfigFile(&log, record));
    EXPECT_EQ(record.resolution, 2);
    EXPECT_EQ(record.cinemascope, 1);
    EXPECT_EQ(record.interpolation, 2);
    // The length is given, so the comparison does not depend on a zero after the six letters.
    EXPECT_EQ(std::string(record.signature, 6), "xxxxxx");
    EXPECT_EQ(ReadLogLines(), (std::vector<std::string>{"CNFG: Try to Load 'Vemtra.cfg'",
                                                        "CNFG: Success to Load 'Vemtra.cfg'"}));
}

// A damaged file must never leave the demo without a resolution: an index outside its
// list selects that list's default entry, which "Execute" then saves.
TEST_F(ConfigFileTest, IndicesOutsideTheirListsFallBackToTheDefaultEntries) {
    // 15 is the first index past the "Desktop" entry at 14. 0x80 and 0xFF would be negative if the
    // byte were read as signed, so they test the lower bound as well.
    const unsigned char resolutionBytes[] = {15, 100, 127, 0x80, 0xFF};
    for (unsigned char resolution : resolutionBytes) {
        SCOPED_TRACE(static_cast<int>(resolution));
        // The mixing rate 2 is valid and not the default, which shows that a bad resolution
        // replaces only itself.
        WriteFileBytes("Vemtra.cfg", WithSignature({resolution, 0, 0, 2, 1, 1, 1, 1, 1}));
        const ConfigDialogState state = LoadDialogState(&log);
        EXPECT_EQ(state.resolution, 11);
        EXPECT_EQ(state.mixRate, 2);
        Configuration settings;
        ExecuteConfiguration(&log, state, settings);
        EXPECT_EQ(settings.width, 800);
        EXPECT_EQ(settings.height, 600);
        EXPECT_EQ(settings.bpp, 32);
        EXPECT_EQ(ReadFileBytes("Vemtra.cfg"), WithSignature({11, 0, 0, 2, 1, 1, 1, 1, 1}));
    }
    // The mixing rates run from 0 to 6, so 7 is the first index outside.
    const unsigned char mixRateBytes[] = {7, 64, 255};
    for (unsigned char mixRate : mixRateBytes) {
        SCOPED_TRACE(static_cast<int>(mixRate));
        // Resolution 4 is 800 x 600 at 16 bpp. It shares its size with the default entry, so the
        // 16 bpp checked below shows that it was kept.
        WriteFileBytes("Vemtra.cfg", WithSignature({4, 1, 0, mixRate, 1, 1, 1, 1, 1}));
        const ConfigDialogState state = LoadDialogState(&log);
        EXPECT_EQ(state.resolution, 4);
        EXPECT_EQ(state.mixRate, 4);
        Configuration settings;
        ExecuteConfiguration(&log, state, settings);
        EXPECT_EQ(settings.mixRate, 4);
        EXPECT_EQ(settings.width, 800);
        EXPECT_EQ(settings.bpp, 16);
    }
}

TEST_F(ConfigFileTest, ANoSelectionReachingExecuteStillGivesAResolution) {
    ConfigDialogState state = DefaultDialogState();
    // -1 stands for a list with nothing selected. It is set directly in the state, because this
    // case bypasses the loading that replaces bad indices; ApplyDialogState has to catch it
    // itself.
    state.resolution = -1;
    state.mixRate = -1;
    Configuration settings;
    const ConfigFileRecord record = ApplyDialogState(state, settings);
    EXPECT_EQ(settings.width, 800);
    EXPECT_EQ(settings.height, 600);
    EXPECT_EQ(record.resolution, 11);
    EXPECT_EQ(record.mixRate, 4);
}

TEST_F(ConfigFileTest, UnknownInterpolationChecksNoButtonAndExecuteKeepsThePreviousValue) {
    // 3 is the first value without a button. Unlike the two list indices, an unknown interpolation
    // is not replaced by its default when loaded.
    for (unsigned char stored : {3, 9, 255}) {
        SCOPED_TRACE(static_cast<int>(stored));
        WriteFileBytes("Vemtra.cfg", WithSignature({10, 0, 0, 4, stored, 1, 1, 1, 1}));
        const ConfigDialogState state = LoadDialogState(&log);
        EXPECT_FALSE(state.noInterpolation || state.linearInterpolation || state.splineInterpolation);

        Configuration fresh; // program start: 0
        ExecuteConfiguration(&log, state, fresh);
        EXPECT_EQ(fresh.interpolation, 0);
        // Byte 4 is the interpolation. The stored 3, 9 or 255 is gone, replaced by the value the
        // settings held.
        EXPECT_EQ(ReadFileBytes("Vemtra.cfg")[4], 0);

        // The same state with settings that already hold 2: with no button checked, nothing
        // overwrites that value, and the save writes it out.
        Configuration earlier;
        earlier.interpolation = 2;
        ExecuteConfiguration(&log, state, earlier);
        EXPECT_EQ(earlier.interpolation, 2);
        EXPECT_EQ(ReadFileBytes("Vemtra.cfg")[4], 2);
    }
}

TEST_F(ConfigFileTest, FlagBytesOtherThanOneReadAsCheckedAndAreWrittenBackAsOne) {
    // The flags hold 2, 0x80, 7, 0, 255 and 1: any bit set means checked, not just the lowest, and
    // only the 0 for stereo reads as unchecked.
    WriteFileBytes("Vemtra.cfg", WithSignature({10, 2, 0x80, 4, 1, 7, 0, 255, 1}));
    const ConfigDialogState state = LoadDialogState(&log);
    EXPECT_TRUE(state.fullscreen);
    EXPECT_TRUE(state.cinemascope);
    EXPECT_TRUE(state.mix16Bit);
    EXPECT_FALSE(state.stereo);
    EXPECT_TRUE(state.declicking);
    Configuration settings;
    ExecuteConfiguration(&log, state, settings);
    EXPECT_EQ(ReadFileBytes("Vemtra.cfg"), WithSignature({10, 1, 1, 4, 1, 1, 0, 1, 1}));
}

TEST_F(ConfigFileTest, AFailedSaveIsLoggedAndTheSettingsStillHold) {
    // A regular file cannot be renamed over a folder, so the save cannot put its result in place.
    ASSERT_EQ(::mkdir("Vemtra.cfg", 0777), 0); // a folder where the file should be
    ConfigDialogState state = DefaultDialogState();
    state.resolution = 3;
    Configuration settings;
    ExecuteConfiguration(&log, state, settings);
    // Entry 3 is 640 x 480: the settings take effect for this run even though they could not be
    // stored.
    EXPECT_EQ(settings.width, 640);
    EXPECT_EQ(settings.height, 480);
    EXPECT_EQ(ReadLogLines(), (std::vector<std::string>{"CNFG: Try to Save 'Vemtra.cfg'",
                                                        "CNFG: Failed to Save 'Vemtra.cfg'"}));
    EXPECT_EQ(FilesBesideTheLog(), std::vector<std::string>{"Vemtra.cfg"}) << "no temporary file left";
}

// A save replaces the whole file (a longer old file leaves no tail behind) and gives
// it the permissions of a new file, whatever the old one had: a file of mode 000 would
// otherwise be saved unreadable again and never be read back.
TEST_F(ConfigFileTest, ASaveReplacesTheWholeFileWithTheModeOfANewFile) {
    // The mode of a new file depends on the umask of the whole process, so it is fixed for the
    // test and put back at the end. With 022, a file created as 0666 ends up as 0644.
    const mode_t mask = ::umask(022);
    for (const mode_t oldMode : {0640, 0000, 0777}) {
        SCOPED_TRACE(oldMode);
        // 40 bytes against the 15 of a record: writing over the old file without cutting it would
        // leave 25 bytes of 0x55 behind.
        WriteFileBytes("Vemtra.cfg", Bytes(40, 0x55));
        ASSERT_EQ(::chmod("Vemtra.cfg", oldMode), 0);
        Configuration settings;
        ExecuteConfiguration(&log, DefaultDialogState(), settings);
        EXPECT_EQ(ReadFileBytes("Vemtra.cfg"), WithSignature({11, 1, 0, 4, 1, 1, 1, 1, 1}));
        struct stat info;
        ASSERT_EQ(::stat("Vemtra.cfg", &info), 0);
        // Keeps the permission and special bits and drops the file type, which st_mode also holds.
        EXPECT_EQ(info.st_mode & 07777, 0644u);
        EXPECT_EQ(FilesBesideTheLog(), std::vector<std::string>{"Vemtra.cfg"});
    }
    ::umask(mask);
}

// The write is made to fail halfway: the process may write no file beyond 8 bytes, as
// on a full disk. The previous settings survive byte for byte and no partial file is
// left. (The log is off here: the same limit would cut its lines.)
TEST_F(ConfigFileTest, AWriteThatFailsHalfwayKeepsThePreviousFileByteForByte) {
    const Bytes previous = WithSignature({3, 0, 1, 2, 2, 0, 1, 0, 1});
    WriteFileBytes("Vemtra.cfg", previous);
    log.enabled = false;
    Configuration settings;
    // Builds the record without touching the disk, so the only save is the one under the limit.
    const ConfigFileRecord record = ApplyDialogState(DefaultDialogState(), settings);

    // Starts as true so that the check below passes only if SaveConfigFile really ran and returned
    // false.
    bool saved = true;
    // The record is 15 bytes long, so the limit of 8 lets the write begin but not finish.
    WithFileSizeLimit(8, [&] { saved = SaveConfigFile(&log, record); });

    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadFileBytes("Vemtra.cfg"), previous);
    EXPECT_EQ(FilesBesideTheLog(), std::vector<std::string>{"Vemtra.cfg"});
}

// The "Desktop" entry: index 14 is kept on any machine and takes its size from the
// screen the dialog is on at "Execute", never from the machine that wrote the file.
TEST_F(ConfigFileTest, TheDesktopEntrySurvivesSaveAndLoadAndTakesTheScreenOfTheRun) {
    struct Case {
        DisplayRect screen;
        bool fullscreen;
        int width, height;
    };
    // The window is the largest 4:3 area that fits the screen. At 1920 x 1080 the height limits
    // it: 1080 * 4 / 3 = 1440. At 1280 x 1024 the width does: 1280 * 3 / 4 = 960. The last two
    // screens do not start at 0, and one has a negative x, as a monitor left of the origin has.
    const Case cases[] = {
        {{0, 0, 1920, 1080}, true, 1440, 1080},
        {{0, 0, 1280, 1024}, false, 1280, 960},
        {{1920, 0, 2560, 1440}, true, 1920, 1440},
        {{-1024, 200, 1024, 768}, true, 1024, 768},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.width) + "x" + std::to_string(c.screen.height));
        WriteFileBytes("Vemtra.cfg", WithSignature({14, c.fullscreen, 0, 3, 2, 0, 1, 0, 1}));
        ConfigDialogState state = LoadDialogState(&log);
        EXPECT_EQ(state.resolution, 14);
        EXPECT_EQ(state.fullscreen, c.fullscreen);
        // Must come between load and execute: the file holds only the index 14, and the size is
        // worked out from this rectangle.
        state.screen = c.screen; // what the dialog finds on this machine

        Configuration settings;
        ExecuteConfiguration(&log, state, settings);
        EXPECT_EQ(ReadFileBytes("Vemtra.cfg"), WithSignature({14, c.fullscreen, 0, 3, 2, 0, 1, 0, 1}));
        EXPECT_EQ(settings.width, c.width);
        EXPECT_EQ(settings.height, c.height);
        EXPECT_EQ(settings.bpp, 32);
        EXPECT_TRUE(settings.desktop);
        EXPECT_EQ(settings.fullscreen, c.fullscreen);
        // The whole rectangle is passed on, position included, and not only the 4:3 size derived
        // from it.
        EXPECT_EQ(settings.screen.x, c.screen.x);
        EXPECT_EQ(settings.screen.y, c.screen.y);
        EXPECT_EQ(settings.screen.width, c.screen.width);
        EXPECT_EQ(settings.screen.height, c.screen.height);
        EXPECT_EQ(settings.mixRate, 3);
        EXPECT_EQ(settings.interpolation, 2);
    }
}

TEST_F(ConfigFileTest, AListedSizeAfterTheDesktopEntryLeavesNoDesktopBehind) {
    ConfigDialogState state = DefaultDialogState();
    state.screen = {0, 0, 1920, 1080};
    state.resolution = 14;
    // Both calls share this object on purpose: the second has to clear the desktop flag the first
    // one set, not just leave it alone.
    Configuration settings;
    ExecuteConfiguration(&log, state, settings);
    ASSERT_TRUE(settings.desktop);
    state.resolution = 13;
    ExecuteConfiguration(&log, state, settings);
    EXPECT_FALSE(settings.desktop);
    EXPECT_EQ(settings.width, 1280);
    EXPECT_EQ(settings.height, 1024);
    EXPECT_EQ(ReadFileBytes("Vemtra.cfg")[0], 13);
}

// Without a screen size (no display could tell it) the entry cannot give a window: the
// default entry is used and saved, as for any index that cannot be used.
TEST_F(ConfigFileTest, TheDesktopEntryWithoutAScreenSizeFallsBackToTheDefaultEntry) {
    // The default state carries no screen size, and the test leaves it that way.
    ConfigDialogState state = DefaultDialogState();
    state.resolution = 14;
    Configuration settings;
    ExecuteConfiguration(&log, state, settings);
    EXPECT_FALSE(settings.desktop);
    EXPECT_EQ(settings.width, 800);
    EXPECT_EQ(settings.height, 600);
    EXPECT_EQ(settings.bpp, 32);
    // The fallback is saved as well, so index 14 does not stay in the file after such a run.
    EXPECT_EQ(ReadFileBytes("Vemtra.cfg")[0], 11);
}

TEST(ConfigFileLists, HoldTheResolutionAndMixingRateTables) {
    // Stops the test on a mismatch, since the loop and the index arithmetic below rely on two
    // halves of seven entries.
    ASSERT_EQ(kResolutionCount, 14);
    for (int i = 0; i < kResolutionCount; ++i) {
        const ResolutionEntry& e = kResolutions[i];
        char text[64];
        // Rebuilds the label from the numbers, so the text shown in the list cannot drift away
        // from the mode it selects.
        std::snprintf(text, sizeof text, "%d x %d x %d bpp", e.width, e.height, e.bpp);
        EXPECT_STREQ(e.text, text);
        EXPECT_EQ(e.bpp, i < 7 ? 16 : 32);
        // Both halves list the same widths in the same order: entry 10 must match entry 3.
        EXPECT_EQ(e.width, kResolutions[i % 7].width);
    }
    EXPECT_STREQ(kResolutions[kDefaultResolution].text, "800 x 600 x 32 bpp");
    // One past the last listed entry, so this index has no row in kResolutions and needs handling
    // of its own.
    EXPECT_EQ(kDesktopResolution, 14);
    char desktop[64];
    // The format takes the width and then the height of the screen itself, not of the 4:3 window
    // made from it.
    std::snprintf(desktop, sizeof desktop, kDesktopEntryFormat, 1920, 1080);
    EXPECT_STREQ(desktop, "Desktop (1920 x 1080)");
    EXPECT_STREQ(kMixRateTexts[0], "11025 Hz");
    EXPECT_STREQ(kMixRateTexts[kDefaultMixRate], "44100 Hz");
    EXPECT_STREQ(kMixRateTexts[6], "64000 Hz");
}

} // namespace
