// CiFog: distance fog for a scene. It belongs to the demo's object set, but start-up never creates
// one; shut-down deletes it only if its slot is set. Main thread only.
#pragma once

class Log;

class CiFog {
  public:
    CiFog() = default;
    // Logs the deletion.
    ~CiFog();
    CiFog(const CiFog&) = delete;
    CiFog& operator=(const CiFog&) = delete;

    Log* log = nullptr;
};
