// CiHeightMap: a height field for the height-morph effect, which owns it. It belongs to the demo's object
// set, but start-up never creates one; shut-down deletes it only if its slot is set. Main thread only.
#pragma once

class Log;

class CiHeightMap {
  public:
    CiHeightMap() = default;
    // Logs the deletion.
    ~CiHeightMap();
    CiHeightMap(const CiHeightMap&) = delete;
    CiHeightMap& operator=(const CiHeightMap&) = delete;

    Log* log = nullptr;
};
