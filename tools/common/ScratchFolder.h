// Folders of a tool's or test's own under the system's temporary folder, and run folders
// made of them: a run folder's data/textures and data/music link to a build's generated
// pictures and music, so the demo runs there without copying them. Main thread only.
#pragma once

#include <string>

// A fresh empty folder named after `prefix` (prefix-XXXXXX), removed with everything in
// it when the object goes; write permission is given back first, so a test that took it
// away still cleans up. Links inside are removed, never what they point to. path() is
// empty when the folder could not be made.
class ScratchFolder {
  public:
    explicit ScratchFolder(const std::string& prefix);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// Makes folder/data and links folder/data/textures and folder/data/music to
// runDir/data/textures and runDir/data/music. False when a link could not be made.
bool LinkRunData(const std::string& folder, const std::string& runDir);
