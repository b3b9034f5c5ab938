// The CiFog scene object.
#pragma once

class Log;

class CiFog {
  public:
    Log* log = nullptr;
};
