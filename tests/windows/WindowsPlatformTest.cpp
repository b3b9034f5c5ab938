// The Windows sides of the hardware report and of the run folder.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "platform/FileSystem.h"
#include "platform/HardwareInfo.h"
#include "platform/RunFolder.h"
#include "platform/WideText.h"
#include "tests/windows/WindowsScratch.h"

namespace fs = std::filesystem;

namespace {

// Both texts differ from machine to machine, so the identifier is matched by its shape alone and
// the vendor only has to be non-empty.
TEST(WindowsHardware, TheProcessorComesFromTheRegistryKey) {
    char identifier[256];
    char vendor[256];
    ReadProcessorIdentifier(identifier, sizeof identifier);
    ReadProcessorVendor(vendor, sizeof vendor);
    // "Intel64 Family 6 Model 158 Stepping 10", "AMD64 Family 25 Model 1 Stepping 1"
    EXPECT_TRUE(std::regex_match(
        identifier,
        std::regex(R"((Intel64|AMD64|x86|ARM64).* Family [0-9]+ Model [0-9]+ Stepping [0-9]+.*)")))
        << identifier;
    EXPECT_GT(std::strlen(vendor), 0u);
    // A buffer too small for the text gets an empty one, never a cut one.
    char tiny[4] = "xyz";
    // The buffer starts as "xyz", which with its terminator fills all four bytes, so a call that
    // left it untouched would fail the check as surely as one that stored a cut text.
    ReadProcessorIdentifier(tiny, sizeof tiny);
    EXPECT_STREQ(tiny, "");
}

TEST(WindowsHardware, MemoryIsTheSystemsWholeStatusAbove4GB) {
    unsigned long long total = 0;
    // Starting at -1, outside the accepted range of 0 to 100, makes a call that never sets the
    // load fail below.
    int load = -1;
    ReadMemoryStatus(total, load);
    MEMORYSTATUSEX status = {};
    // GlobalMemoryStatusEx fails unless dwLength holds the structure's size beforehand.
    status.dwLength = sizeof status;
    ASSERT_TRUE(GlobalMemoryStatusEx(&status));
    // Installed memory is the same in both readings and must match exactly; the load can move
    // between the two calls, so only its range is checked.
    EXPECT_EQ(total, status.ullTotalPhys);
    EXPECT_GE(load, 0);
    EXPECT_LE(load, 100);
}

using WindowsRunFolder = WindowsScratchTest;

TEST_F(WindowsRunFolder, TheUnpackedZipRunsInTheProgramsFolder) {
    // Relative names land in the scratch folder, which SetUp made the working directory; the
    // inputs name the same places absolutely through folder.
    fs::create_directories("vemtra-0.5\\data\\textures");
    RunFolderInputs inputs;
    // The drive's root stands for a start from elsewhere. The expected choice relies on there
    // being no data folder in it, since a working directory with data would win.
    inputs.workingDirectory = "C:\\";
    inputs.programFolder = folder + "\\vemtra-0.5";
    inputs.localAppData = folder + "\\AppData";
    const RunFolderChoice choice = ChooseRunFolder(inputs);
    EXPECT_EQ(choice.kind, RunFolderKind::ProgramFolder);
    EXPECT_EQ(choice.folder, inputs.programFolder);
}

TEST_F(WindowsRunFolder, TheWorkingDirectoryWithDataComesFirst) {
    fs::create_directories("here\\data");
    fs::create_directories("program\\data");
    RunFolderInputs inputs;
    inputs.workingDirectory = folder + "\\here";
    // Both candidates hold a data folder, so only the order of preference can decide between them.
    inputs.programFolder = folder + "\\program";
    EXPECT_EQ(ChooseRunFolder(inputs).kind, RunFolderKind::WorkingDirectory);
    EXPECT_EQ(ChooseRunFolder(inputs).folder, inputs.workingDirectory);
}

TEST_F(WindowsRunFolder, AnInstalledProgramRunsInTheUsersLocalAppData) {
    const std::string user = "Jos\xC3\xA9"; // a user name beyond ASCII
    fs::create_directories("Program Files\\Vemtra\\resources\\textures");
    fs::create_directories("Program Files\\Vemtra\\resources\\music");
    // Two bytes are enough, because the picture is only opened here, not decoded.
    WriteBytes("Program Files\\Vemtra\\resources\\textures\\font.jpg", {0xFF, 0xD8});
    RunFolderInputs inputs;
    inputs.workingDirectory = "C:\\";
    inputs.programFolder = folder + "\\Program Files\\Vemtra";
    // Nothing below the user's name exists yet, so EnterRunFolder has to make the whole chain of
    // folders before it can enter the last one.
    inputs.localAppData = folder + "\\" + user + "\\AppData\\Local";
    const RunFolderChoice choice = ChooseRunFolder(inputs);
    ASSERT_EQ(choice.kind, RunFolderKind::UserFolder);
    EXPECT_EQ(choice.folder, inputs.localAppData + "\\Vemtra");
    EXPECT_EQ(choice.installedData, inputs.programFolder + "\\resources");

    const fs::path back = fs::current_path();
    ASSERT_TRUE(EnterRunFolder(choice));
    EXPECT_EQ(Utf8FromWide(fs::current_path().wstring()), choice.folder);
    EXPECT_TRUE(fs::is_directory("data"));
    // The pictures are read from the installed folder; the shots stay in the user's.
    EXPECT_EQ(NativePath("data\\textures\\font.jpg"), choice.installedData + "\\textures\\font.jpg");
    // The file was written only under resources, so this relative name opens through the
    // redirection.
    EXPECT_TRUE(OpenFile("data\\textures\\font.jpg", "rb"));
    EXPECT_EQ(NativePath("data\\shots\\VemtraShot_000.tga"), "data\\shots\\VemtraShot_000.tga");
    // Redirections and the working directory belong to the process, not to the fixture; a
    // redirection left behind would change what NativePath returns in later tests.
    ForgetRedirectedFolders();
    fs::current_path(back);
}

TEST_F(WindowsRunFolder, WithoutInstalledDataTheWorkingDirectoryStays) {
    fs::create_directories("bare");
    RunFolderInputs inputs;
    inputs.workingDirectory = folder + "\\bare";
    inputs.programFolder = folder + "\\bare";
    inputs.localAppData = folder;
    EXPECT_EQ(ChooseRunFolder(inputs).kind, RunFolderKind::WorkingDirectory);
    // The same inputs now give another answer, because each call looks at the disk afresh: adding
    // resources beside the program turns it into an installed one.
    fs::create_directories("bare\\resources");
    EXPECT_EQ(ChooseRunFolder(inputs).kind, RunFolderKind::UserFolder);
}

// An installed program whose user folder cannot be had writes nowhere else: entering
// fails with the folder and the reason, and the working directory stays.
TEST_F(WindowsRunFolder, AnInstalledRunWithoutItsUserFolderFailsAndSaysWhy) {
    fs::create_directories("bare\\resources");
    {
        // The inner scope closes the stream, so the file is complete and no longer held open when
        // the cases run into it.
        std::ofstream blocked("blocked");
        blocked << "x";
    }
    RunFolderInputs inputs;
    inputs.workingDirectory = folder + "\\bare";
    inputs.programFolder = folder + "\\bare";
    struct Case {
        const char* name;
        std::string localAppData;
        std::string reason;
    };
    const Case cases[] = {
        {"relative", "relative\\AppData", "there is no local application data folder (%LOCALAPPDATA%)"},
        {"a file in the way", folder + "\\blocked", folder + "\\blocked: it is not a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        inputs.localAppData = c.localAppData;
        const RunFolderChoice choice = ChooseRunFolder(inputs);
        // The choice is the user folder even when that cannot be had; the failure only shows on
        // entering it.
        EXPECT_EQ(choice.kind, RunFolderKind::UserFolder);
        const fs::path before = fs::current_path();
        std::string reason;
        EXPECT_FALSE(EnterRunFolder(choice, &reason));
        EXPECT_EQ(reason, c.reason);
        EXPECT_EQ(fs::current_path(), before);
    }
}

TEST(WindowsRunFolderInputs, ComeFromTheSystem) {
    const RunFolderInputs inputs = ReadRunFolderInputs();
    EXPECT_FALSE(inputs.workingDirectory.empty());
    EXPECT_FALSE(inputs.programFolder.empty());
    // Characters 1 and 2 of a path such as "C:\Users" are ":\", so this accepts an absolute path
    // on any drive letter.
    EXPECT_EQ(inputs.localAppData.substr(1, 2), ":\\") << inputs.localAppData;
}

} // namespace
