// CiQuadratics: a prepared GLU quadric (smooth normals, texture coordinates), owned by
// Ci3dObjects. Nothing in the demo draws with it yet. Main thread only.
#pragma once

struct GLUquadric;
class Log;

class CiQuadratics {
  public:
    CiQuadratics() = default;
    ~CiQuadratics();
    CiQuadratics(const CiQuadratics&) = delete;
    CiQuadratics& operator=(const CiQuadratics&) = delete;

    void Create();
    // Logs the deletion and releases the quadric.
    void Delete();

    GLUquadric* quadric = nullptr;
    Log* log = nullptr;
};
