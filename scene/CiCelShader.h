// CiCelShader: a cartoon shading of lit meshes. It belongs to the demo's object set, but start-up never
// creates one; shut-down deletes it only if its slot is set. Main thread only.
#pragma once

class Log;

class CiCelShader {
  public:
    CiCelShader() = default;
    // Logs the deletion.
    ~CiCelShader();
    CiCelShader(const CiCelShader&) = delete;
    CiCelShader& operator=(const CiCelShader&) = delete;

    Log* log = nullptr;
};
