// The CiCelShader scene object.
#pragma once

class Log;

class CiCelShader {
  public:
    Log* log = nullptr;
};
