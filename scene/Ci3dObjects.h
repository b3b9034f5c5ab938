// The Ci3dObjects scene object.
#pragma once

class Log;

class Ci3dObjects {
  public:
    Log* log = nullptr;
};
