// The program's version, named once in the build (the project's version in
// CMakeLists.txt): the log's banner, vemtra --version and the package all show it.
#pragma once

constexpr const char* kProgramVersion = VEMTRA_VERSION; // "0.5"
constexpr const char* kLogVersion = "v" VEMTRA_VERSION; // "v0.5", in the log's banners
