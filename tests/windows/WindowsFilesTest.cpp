// The files of the Windows build: the log in text mode (CRLF line ends), the settings
// file in binary mode (bytes that text mode would change come back as they were), native
// paths with backslashes, and file names in UTF-8.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/ConfigFile.h"
#include "app/Configuration.h"
#include "app/Log.h"
#include "platform/FileSystem.h"
#include "platform/JpegDecoder.h"
#include "platform/WideText.h"
#include "tests/windows/WindowsScratch.h"

namespace fs = std::filesystem;

namespace {

using WindowsFiles = WindowsScratchTest;

TEST_F(WindowsFiles, TheLogHasWindowsLineEnds) {
    Log log;
    log.version = "v0.5";
    log.Start();
    log.Message("CNFG: Try to Load '%s'", "Vemtra.cfg");
    log.Message("CNFG: Failed to Load '%s'\n      Using Defaults...", "Vemtra.cfg");
    log.End();
    const std::vector<unsigned char> bytes = FileBytes("VemtraLog.txt");
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("CNFG: Try to Load 'Vemtra.cfg'\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("CNFG: Failed to Load 'Vemtra.cfg'\r\n      Using Defaults...\r\n"),
              std::string::npos)
        << text;
    // Every line feed ends a CRLF pair; no carriage return stands alone.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "a bare line feed at byte " << i;
        }
        if (text[i] == '\r') {
            ASSERT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "a bare carriage return at byte " << i;
        }
    }
}

// Settings bytes that a text-mode file would turn into others or end the file at.
struct SettingsBytes {
    const char* name;
    unsigned char value;
};
class WindowsSettingsBytes : public WindowsScratchTest,
                             public ::testing::WithParamInterface<SettingsBytes> {};

TEST_P(WindowsSettingsBytes, RoundTripThroughTheSettingsFile) {
    Log log;
    log.enabled = false;
    ConfigFileRecord record;
    record.resolution = 11;
    record.fullscreen = 1;
    record.mixRate = GetParam().value;
    record.interpolation = GetParam().value;
    record.volumeRamps = GetParam().value;
    std::memcpy(record.signature, "Vemtra", 6);
    ASSERT_TRUE(SaveConfigFile(&log, record));
    const std::vector<unsigned char> bytes = FileBytes("Vemtra.cfg");
    ASSERT_EQ(bytes.size(), 15u);
    EXPECT_EQ(bytes[3], GetParam().value);
    EXPECT_EQ(bytes[8], GetParam().value);
    ConfigFileRecord read;
    ASSERT_TRUE(LoadConfigFile(&log, read));
    EXPECT_EQ(std::memcmp(&read, &record, sizeof record), 0);
    // Only the settings file stays: the temporary file of the save is gone.
    int files = 0;
    for (const auto& entry : fs::directory_iterator("."))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 1);
}

INSTANTIATE_TEST_SUITE_P(TextModeBytes, WindowsSettingsBytes,
                         ::testing::Values(SettingsBytes{"LineFeed", 0x0A},
                                           SettingsBytes{"CarriageReturn", 0x0D},
                                           SettingsBytes{"EndOfFile", 0x1A}, SettingsBytes{"Zero", 0x00}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowsFiles, AShortSettingsFileWithAnEndOfFileByteReadsOnPastIt) {
    WriteBytes("Vemtra.cfg", {10, 0x1A, 0x0D, 0x0A, 1});
    Log log;
    log.enabled = false;
    ConfigFileRecord read;
    ASSERT_TRUE(LoadConfigFile(&log, read));
    EXPECT_EQ(read.resolution, 10);
    EXPECT_EQ(read.fullscreen, 0x1A);
    EXPECT_EQ(read.cinemascope, 0x0D);
    EXPECT_EQ(read.mixRate, 0x0A);
    EXPECT_EQ(read.interpolation, 1);
    EXPECT_EQ(read.mix16Bit, 0);
}

TEST_F(WindowsFiles, PathsAreNativeAndRedirectedFoldersLeadElsewhere) {
    EXPECT_EQ(NativePath("data\\textures\\font.jpg"), "data\\textures\\font.jpg");
    EXPECT_EQ(NativePath("data/shots/VemtraShot_000.tga"), "data\\shots\\VemtraShot_000.tga");
    RedirectFolder("data/textures", "C:\\Program Files\\Vemtra\\resources\\textures");
    EXPECT_EQ(NativePath("data\\textures\\font.jpg"),
              "C:\\Program Files\\Vemtra\\resources\\textures\\font.jpg");
    // Only the folder itself, not a name that begins like it.
    EXPECT_EQ(NativePath("data\\texturesX\\a.jpg"), "data\\texturesX\\a.jpg");
    EXPECT_EQ(NativePath("data\\shots\\VemtraShot_000.tga"), "data\\shots\\VemtraShot_000.tga");
    ForgetRedirectedFolders();
    EXPECT_EQ(NativePath("data\\textures\\font.jpg"), "data\\textures\\font.jpg");
}

TEST_F(WindowsFiles, FileNamesInUtf8ReachTheSystemAsThemselves) {
    const std::string name = "Bild \xC3\xA4\xE2\x82\xAC\xF0\x9F\x8E\xB5"; // "Bild ä€🎵"
    ASSERT_TRUE(MakeDirectory(name.c_str()));
    const std::string file = name + "\\Vemtra.cfg";
    const unsigned char bytes[3] = {1, 0x0A, 2};
    ASSERT_TRUE(ReplaceFile(file.c_str(), bytes, sizeof bytes));
    // The system sees the name as written, in UTF-16.
    EXPECT_TRUE(fs::exists(fs::path(WideFromUtf8(file))));
    EXPECT_EQ(FileBytes(fs::path(WideFromUtf8(file))), (std::vector<unsigned char>{1, 0x0A, 2}));
    {
        const FileHandle in = OpenFile(file.c_str(), "rb");
        ASSERT_TRUE(in);
        unsigned char read[4] = {};
        EXPECT_EQ(std::fread(read, 1, sizeof read, in.get()), 3u);
    }
    EXPECT_TRUE(RemoveFile(file.c_str()));
    EXPECT_FALSE(RemoveFile(file.c_str())) << "nothing is left to delete";
    // Text that is not UTF-8 names no file at all.
    EXPECT_FALSE(OpenFile("\xC3(", "rb"));
}

TEST_F(WindowsFiles, ReplacingAFileKeepsTheOldOneWhenTheNewCannotBeWritten) {
    WriteBytes("Vemtra.cfg", {1, 2, 3});
    // A missing folder takes no file: the call fails and makes nothing.
    EXPECT_FALSE(ReplaceFile("missing\\Vemtra.cfg", "x", 1));
    const unsigned char next[2] = {9, 9};
    ASSERT_TRUE(ReplaceFile("Vemtra.cfg", next, sizeof next));
    EXPECT_EQ(FileBytes("Vemtra.cfg"), (std::vector<unsigned char>{9, 9}));
}

// The picture decoders open their files by the native name they are given: a picture
// in a folder whose name is not ASCII (an install folder, a user's name) is found too.
TEST_F(WindowsFiles, PicturesInAFolderNamedBeyondAsciiAreDecoded) {
    const fs::path folder = fs::path(WideFromUtf8("Bilder \xC3\xA4\xE2\x82\xAC"));
    fs::create_directory(folder);
    fs::copy_file(fs::path(WideFromUtf8(VEMTRA_WINDOWS_TEST_PICTURE)), folder / L"loading.jpg");
    JpegPicture picture;
    const std::string path = Utf8FromWide((folder / L"loading.jpg").wstring());
    ASSERT_TRUE(DecodeJpegFile(path.c_str(), picture, 4096)) << path;
    EXPECT_GT(picture.width, 0u);
    EXPECT_GT(picture.height, 0u);
}

} // namespace
