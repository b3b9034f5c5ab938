// The DxInput scene object.
#pragma once

class Log;

class DxInput {
  public:
    Log* log = nullptr;
};
