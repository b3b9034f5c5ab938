// The log file: banners, entry layout, the 1023-character cut, disabled logging.
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "app/Log.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(Log, WritesBannersEntriesAndContinuationLines) {
    ScratchDirectory dir;
    Log log;
    // Adjacent literals join at compile time, so VEMTRA_VERSION has to be a string literal macro.
    log.version = "v" VEMTRA_VERSION;
    log.Start();
    log.Message("MWND: Joining Loop");
    // The line break inside the text is written as it stands, with no prefix or indent added to
    // the second line.
    log.Message("CNFG: Failed to Load '%s'\n      Using Defaults...", "Vemtra.cfg");
    // Formatting follows printf: 1.5 becomes 1.50, the precision in %.3ld pads 4 to 004, and %%
    // gives a single percent sign.
    log.Message("CAM:  value %i %.2f %.3ld %%", 7, 1.5, 4L);
    log.End();
    // Start puts an empty line after its banner and End puts one before its own.
    EXPECT_EQ(ReadFileText("VemtraLog.txt"), "Vemtra v" VEMTRA_VERSION " - Start Logging\n"
                                             "\n"
                                             "MWND: Joining Loop\n"
                                             "CNFG: Failed to Load 'Vemtra.cfg'\n"
                                             "      Using Defaults...\n"
                                             "CAM:  value 7 1.50 004 %\n"
                                             "\n"
                                             "Vemtra v" VEMTRA_VERSION " - End Logging\n");
}

TEST(Log, StartEmptiesTheLogOfAnEarlierRun) {
    ScratchDirectory dir;
    WriteFileBytes("VemtraLog.txt", {'o', 'l', 'd', '\n'});
    Log log;
    log.version = "v" VEMTRA_VERSION;
    log.Start();
    EXPECT_EQ(ReadFileText("VemtraLog.txt"), "Vemtra v" VEMTRA_VERSION " - Start Logging\n\n");
}

TEST(Log, CutsAnEntryAfter1023Characters) {
    ScratchDirectory dir;
    Log log;
    // The prefix "TEXM: " takes 6 of the 1023 characters, leaving room for 1017 of these. The
    // newline is added after the cut, which makes 1024 bytes.
    const std::string longText(5000, 'x');
    log.Message("TEXM: %s", longText.c_str());
    const std::string text = ReadFileText("VemtraLog.txt");
    ASSERT_EQ(text.size(), 1024u);
    EXPECT_EQ(text.substr(0, 6), "TEXM: ");
    EXPECT_EQ(text.back(), '\n');
    // Index 1022 is the last character kept, directly before the newline.
    EXPECT_EQ(text[1022], 'x');
}

TEST(Log, MessageWorksBeforeStartAndAfterEnd) {
    ScratchDirectory dir;
    Log log;
    log.version = "v" VEMTRA_VERSION;
    // No Start has run, so this call creates the file itself; End then adds to it and does not
    // stop later messages.
    log.Message("MWND: early");
    log.End();
    log.Message("MWND: late");
    EXPECT_EQ(ReadFileText("VemtraLog.txt"),
              "MWND: early\n\nVemtra v" VEMTRA_VERSION " - End Logging\nMWND: late\n");
}

// What stands in the file's place and cannot be written, not even by root: a folder;
// a link, which would empty its target outside the folder at every start; a FIFO,
// which would block the start. Each shows the box and disables logging, and the thing
// in the log's place, and what a link leads to, stay as they were.
TEST(Log, UncreatableFileShowsTheBoxAndDisablesLogging) {
    for (const std::string kind : {"folder", "link", "fifo"}) {
        SCOPED_TRACE(kind);
        ScratchDirectory dir;
        // Written for every kind so that the last check can be the same, though only the link
        // leads to it.
        WriteFileBytes("outside.txt", {'k', 'e', 'e', 'p'});
        if (kind == "folder") {
            ASSERT_EQ(mkdir("VemtraLog.txt", 0755), 0);
        } else if (kind == "link") {
            ASSERT_EQ(symlink("outside.txt", "VemtraLog.txt"), 0);
        } else {
            ASSERT_EQ(mkfifo("VemtraLog.txt", 0644), 0);
        }
        MessageBoxCatcher boxes;
        Log log;
        log.version = "v" VEMTRA_VERSION;
        log.Start();
        // Start has cleared enabled, so neither this call nor End may touch the path or show
        // another box; the single box expected below covers all three calls.
        log.Message("MWND: dropped");
        log.End();
        EXPECT_FALSE(log.enabled);
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].caption, "Logging Error");
        // The two escaped bytes are the UTF-8 form of an acute accent, used here as an apostrophe.
        EXPECT_EQ(boxes.boxes()[0].text,
                  "Can\xC2\xB4t Start Logging System !\n\nBe sure to start from Hard Disk\n"
                  "and remove Write-Protection from the Folder...");
        EXPECT_EQ(boxes.boxes()[0].icon, MessageBoxIcon::Error);
        struct stat info;
        // lstat looks at the entry itself; stat would follow the link and report the regular file
        // behind it.
        ASSERT_EQ(lstat("VemtraLog.txt", &info), 0);
        EXPECT_EQ(kind == "folder" ? S_ISDIR(info.st_mode)
                  : kind == "link" ? S_ISLNK(info.st_mode)
                                   : S_ISFIFO(info.st_mode),
                  true);
        EXPECT_EQ(ReadFileText("outside.txt"), "keep");
    }
}

TEST(Log, DisabledLogWritesNothing) {
    ScratchDirectory dir;
    Log log;
    // Set before Start, so even the banner is held back and the file is never created.
    log.enabled = false;
    log.Start();
    log.Message("MWND: nothing");
    log.End();
    struct stat info;
    EXPECT_NE(stat("VemtraLog.txt", &info), 0);
}

} // namespace
