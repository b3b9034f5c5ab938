// A fresh empty folder under the system's temporary folder that is the working directory
// for the fixture's lifetime, removed with everything in it afterwards (Windows tests).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

class WindowsScratchTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // A name of this folder as UTF-8 (native, backslashes).
    std::string folder;

  private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

std::vector<unsigned char> FileBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::vector<unsigned char>& bytes);
