// An outline font of 256 display lists; only its deletion exists in the demo.
#pragma once

class Log;

class Font3d {
  public:
    void Delete() {}
    const char* name = "";
    unsigned listBase = 0;
    Log* log = nullptr;
};
