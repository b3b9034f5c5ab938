// An outline font of 256 display lists. The demo never creates one; shut-down deletes
// whichever of its two references is set, so only the deletion exists. Main thread.
#pragma once

class Log;

class Font3d {
  public:
    // Logs the font's name and releases its 256 lists.
    void Delete();

    const char* name = "";
    unsigned listBase = 0; // the first of 256 consecutive lists
    Log* log = nullptr;
};
