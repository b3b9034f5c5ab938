// The CiCamera scene object.
#pragma once

class Log;

class CiCamera {
  public:
    Log* log = nullptr;
};
