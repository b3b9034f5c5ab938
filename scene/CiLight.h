// The CiLight scene object.
#pragma once

class Log;

class CiLight {
  public:
    Log* log = nullptr;
};
