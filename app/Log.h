// The one log of the program, "VemtraLog.txt" in the working directory.
//
// Every entry is opened, appended and closed again, so everything logged so far is on
// disk whatever happens next. The entry point owns the object; every other part reaches
// it through the logger handle it was given. One thread only.
#pragma once

#include "platform/FileHandle.h"

class Log {
  public:
    Log();
    ~Log() = default;

    // Creates or empties the file and writes the start banner; on failure shows the
    // "Logging Error" box and disables logging for the rest of the run.
    void Start();
    // Appends one entry (printf-style); an entry is cut to its first 1023 characters.
    void Message(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Writes the end banner.
    void End();

    FileHandle file; // open only while one entry is written
    bool enabled = true;
    const char* version = "";
    // Scratch text for dialog captions, list entries and screenshot file names.
    char text[512] = {};
};

// The program's file name of the log, relative to the working directory.
extern const char* const kLogFileName;
