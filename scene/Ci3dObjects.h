// Ci3dObjects: the owner of the demo's procedural 3D objects, one CiQuadratics and one
// CiMetaballs. Start-up creates it, scene 2 reaches the metaballs through it, and
// shut-down deletes it together with its two objects. Main thread only.
#pragma once

class CiMetaballs;
class CiQuadratics;
class Log;

class Ci3dObjects {
  public:
    Ci3dObjects() = default;
    // The runtime deletes the container through its Delete.
    ~Ci3dObjects() { Delete(); }
    Ci3dObjects(const Ci3dObjects&) = delete;
    Ci3dObjects& operator=(const Ci3dObjects&) = delete;

    // Creates both objects; always 1.
    int Create();
    // Logs the deletion and deletes both objects (once).
    void Delete();

    CiQuadratics* quadratics = nullptr;
    CiMetaballs* metaballs = nullptr;
    Log* log = nullptr;

  private:
    bool deleted_ = false;
};
