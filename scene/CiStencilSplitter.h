// The CiStencilSplitter scene object.
#pragma once

class Log;

class CiStencilSplitter {
  public:
    Log* log = nullptr;
};
