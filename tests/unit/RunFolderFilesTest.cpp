// The run folder's own files: a link, a FIFO or a folder in a file's place, and a link
// in a folder's place, are refused at once; nothing outside the folder is written,
// emptied or deleted through them. And the temporaries an interrupted save leaves.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/RunFolderFiles.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<unsigned char>;

// Entries of several kinds are put under a name in a scratch run folder, and the run folder
// functions are then called on that name. The fixture supplies the run folder, a second folder
// outside it, and the check that the two files planted there still hold these bytes. Make creates
// the entry, and the case tables pair each kind with the expected result. The last tests take the
// names of temporaries apart from their removal: first how such a name is spelled, then which
// entries of a folder are swept away.
const Bytes kOutsideBytes = {'s', 'e', 'c', 'r', 'e', 't'};

// A run folder (the working directory) beside a folder outside it that holds a file
// nobody may touch.
class RunFolderFilesTest : public ::testing::Test {
  protected:
    // The planted picture bears the name the tests later open through a linked data/shots, so a
    // write that followed the link would hit an existing file and change its bytes.
    RunFolderFilesTest() {
        fs::create_directories(outside.path() + "/shots");
        WriteFileBytes(OutsideFile(), kOutsideBytes);
        WriteFileBytes(outside.path() + "/shots/VemtraShot_000.tga", kOutsideBytes);
    }
    std::string OutsideFile() const { return outside.path() + "/passwd"; }
    // Whole contents are compared, so emptying, appending or overwriting shows. A new file beside
    // these two does not show, which is why the tests that could create one also look for it by
    // name.
    bool OutsideUntouched() const {
        return ReadFileBytes(OutsideFile()) == kOutsideBytes &&
               ReadFileBytes(outside.path() + "/shots/VemtraShot_000.tga") == kOutsideBytes;
    }

    // Members are destroyed in reverse order: the run folder with its links goes first, then the
    // folder the links point to.
    ScratchFolder outside{"vemtra-outside"};
    ScratchDirectory runFolder;
};

// What stands in the file's place.
enum class Entry { Missing, Plain, LinkToOutsideFile, LinkToMissingFile, Fifo, Folder, LinkToDevice };

// The name must be free, since symlink, mkfifo and mkdir fail on an existing entry. A failed
// ASSERT here returns from Make alone, and the calling test runs on with the failure recorded.
void Make(Entry entry, const std::string& name, const std::string& outsideFile) {
    switch (entry) {
    case Entry::Missing:
        break;
    case Entry::Plain:
        WriteFileBytes(name, {1, 2, 3});
        break;
    case Entry::LinkToOutsideFile:
        ASSERT_EQ(::symlink(outsideFile.c_str(), name.c_str()), 0);
        break;
    case Entry::LinkToMissingFile:
        // The target is absent, so an open for writing that followed the link would create it
        // outside the run folder.
        ASSERT_EQ(::symlink((outsideFile + "-new").c_str(), name.c_str()), 0);
        break;
    case Entry::Fifo:
        ASSERT_EQ(::mkfifo(name.c_str(), 0644), 0);
        break;
    case Entry::Folder:
        ASSERT_EQ(::mkdir(name.c_str(), 0755), 0);
        break;
    case Entry::LinkToDevice:
        // The device exists and can be read, so an ordinary open would succeed. The refusal must
        // come from looking at what the entry is.
        ASSERT_EQ(::symlink("/dev/zero", name.c_str()), 0);
        break;
    }
}

TEST_F(RunFolderFilesTest, OnlyPlainFilesOpenInEveryMode) {
    struct Case {
        const char* name;
        Entry entry;
        bool opens;
    };
    const std::vector<Case> cases = {
        {"missing", Entry::Missing, true},
        {"plain", Entry::Plain, true},
        {"link", Entry::LinkToOutsideFile, false},
        {"dangling link", Entry::LinkToMissingFile, false},
        {"fifo", Entry::Fifo, false},
        {"folder", Entry::Folder, false},
        {"link to a device", Entry::LinkToDevice, false},
    };
    for (const char* mode : {"rb", "w", "a"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(mode) + ", " + c.name);
            // A link is removed itself and its target stays, so clearing the name cannot harm the
            // outside file. It also clears what the last round left, such as the file that mode
            // "w" made for the missing entry.
            fs::remove_all("f");
            Make(c.entry, "f", OutsideFile());
            // A FIFO without a reader would block an ordinary open for ever.
            const FileHandle file = OpenRunFolderFile("f", mode);
            // The table tells what writing does. Reading differs for one entry: a missing file
            // opens with "w" and "a", which create it, but not with "rb".
            const bool expected = c.opens && !(mode[0] == 'r' && c.entry == Entry::Missing);
            EXPECT_EQ(static_cast<bool>(file), expected);
            EXPECT_TRUE(OutsideUntouched());
            EXPECT_FALSE(fs::exists(OutsideFile() + "-new")) << "nothing is made through a link";
        }
    }
}

TEST_F(RunFolderFilesTest, WriteEmptiesAndAppendAddsToAPlainFile) {
    WriteFileBytes("f", {1, 2, 3});
    {
        // The block ends the handle's life before the file is read back, because the byte may wait
        // in the stream's buffer until the close.
        FileHandle file = OpenRunFolderFile("f", "a");
        ASSERT_TRUE(file);
        std::fputc(4, file.get());
    }
    EXPECT_EQ(ReadFileBytes("f"), (Bytes{1, 2, 3, 4}));
    {
        FileHandle file = OpenRunFolderFile("f", "w");
        ASSERT_TRUE(file);
        std::fputc(9, file.get());
    }
    EXPECT_EQ(ReadFileBytes("f"), (Bytes{9}));
}

// A link in a folder's place on the way: nothing inside it is opened, deleted or made.
TEST_F(RunFolderFilesTest, ALinkedFolderIsNoFolderOfTheRun) {
    fs::create_directories("data");
    ASSERT_EQ(::symlink((outside.path() + "/shots").c_str(), "data/shots"), 0);
    EXPECT_FALSE(IsRunFolderFolder("data\\shots"));
    // The first picture exists behind the link and the second does not, so both emptying a file
    // and creating one are tried.
    EXPECT_FALSE(OpenRunFolderFile("data\\shots\\VemtraShot_000.tga", "wb"));
    EXPECT_FALSE(OpenRunFolderFile("data\\shots\\VemtraShot_001.tga", "wb"));
    EXPECT_FALSE(RemoveRunFolderFile("data\\shots\\VemtraShot_000.tga"));
    EXPECT_TRUE(OutsideUntouched());
    EXPECT_FALSE(fs::exists(outside.path() + "/shots/VemtraShot_001.tga"));

    // A linked folder higher up is refused the same way.
    fs::remove("data/shots");
    fs::remove("data");
    // Now data/shots is a real folder with a real file in it, only reached through the linked
    // data. A check of the last part of the path alone would accept it, so each folder on the way
    // has to be looked at.
    ASSERT_EQ(::symlink(outside.path().c_str(), "data"), 0);
    EXPECT_FALSE(IsRunFolderFolder("data\\shots"));
    EXPECT_FALSE(RemoveRunFolderFile("data\\shots\\VemtraShot_000.tga"));
    EXPECT_TRUE(OutsideUntouched());

    // With real folders in place the same spelling is accepted, which shows that the links caused
    // the refusals above.
    fs::remove("data");
    fs::create_directories("data/shots");
    EXPECT_TRUE(IsRunFolderFolder("data\\shots"));
    WriteFileBytes("data/shots/plain", {1});
    EXPECT_FALSE(IsRunFolderFolder("data\\shots\\plain")) << "a file is no folder";
}

TEST_F(RunFolderFilesTest, RemoveDeletesPlainFilesOnly) {
    struct Case {
        const char* name;
        Entry entry;
        bool removed;
    };
    for (const Case& c : std::vector<Case>{{"plain", Entry::Plain, true},
                                           {"missing", Entry::Missing, false},
                                           {"link", Entry::LinkToOutsideFile, false},
                                           {"fifo", Entry::Fifo, false},
                                           {"folder", Entry::Folder, false}}) {
        SCOPED_TRACE(c.name);
        fs::remove_all("f");
        Make(c.entry, "f", OutsideFile());
        EXPECT_EQ(RemoveRunFolderFile("f"), c.removed);
        // symlink_status looks at the entry itself and not at a link's target. For example, the
        // refused link must still stand (not missing, not removed), while the plain file must be
        // gone.
        EXPECT_EQ(fs::exists(fs::symlink_status("f")), c.entry != Entry::Missing && !c.removed);
        EXPECT_TRUE(OutsideUntouched());
    }
}

TEST(ReplacementNames, AreTheTargetWithADotAndSixLettersOrDigits) {
    struct Case {
        const char* name;
        bool replacement;
        const char* target;
    };
    // After the last dot exactly six letters or digits must follow: five, seven or a dash among
    // them fail. ".Ab12Cd" has a fitting ending but no target in front of it.
    for (const Case& c : std::vector<Case>{{"Vemtra.cfg.Ab12Cd", true, "Vemtra.cfg"},
                                           {"Vemtra.cfg.000000", true, "Vemtra.cfg"},
                                           {"Vemtra.cfg.Ab12C", false, ""},
                                           {"Vemtra.cfg.Ab12Cde", false, ""},
                                           {"Vemtra.cfg.Ab-2Cd", false, ""},
                                           {".Ab12Cd", false, ""},
                                           {"Vemtra.cfg", false, ""}}) {
        SCOPED_TRACE(c.name);
        std::string target;
        EXPECT_EQ(IsReplacementName(c.name, &target), c.replacement);
        // The target is compared for accepted names only, so what a refusal leaves in the string
        // is not fixed here.
        if (c.replacement) {
            EXPECT_EQ(target, c.target);
        }
    }
}

// The sweep asks this about the target's name, not the temporary's: "Vemtra.cfg.Ab12Cd" goes
// because its target is "Vemtra.cfg", and "Other.cfg.Ab12Cd" stays.
bool IsSettings(const std::string& name) {
    return name == "Vemtra.cfg";
}

TEST_F(RunFolderFilesTest, InterruptedReplacementsOfTheTargetAloneGo) {
    for (const char* name : {"Vemtra.cfg.Ab12Cd", "Vemtra.cfg.x9Y8z7", "Vemtra.cfg", "Other.cfg.Ab12Cd",
                             "Vemtra.cfg.Ab12Cd.keep", "VemtraLog.txt"})
        WriteFileBytes(name, {1});
    // "folder" and "linked" have six letters each, so both names pass as temporaries. Only the
    // kind of entry keeps them from being deleted.
    ASSERT_EQ(::mkdir("Vemtra.cfg.folder", 0755), 0);
    ASSERT_EQ(::symlink(OutsideFile().c_str(), "Vemtra.cfg.linked"), 0);
    // The two are the endings Ab12Cd and x9Y8z7. The settings file itself stays, and so does the
    // name with ".keep" after the six characters.
    EXPECT_EQ(RemoveInterruptedReplacements(".", IsSettings), 2);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator("."))
        left.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted before comparing.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"Other.cfg.Ab12Cd", "Vemtra.cfg", "Vemtra.cfg.Ab12Cd.keep",
                                              "Vemtra.cfg.folder", "Vemtra.cfg.linked", "VemtraLog.txt"}));
    EXPECT_TRUE(OutsideUntouched());
}

} // namespace
