// Ci3dObjects: creation and deletion of the quadric and the metaballs.
#include "scene/Ci3dObjects.h"

#include "app/Log.h"
#include "scene/CiMetaballs.h"
#include "scene/CiQuadratics.h"

// Builds the quadric and the metaballs and tears them down in the same order. Create clears
// deleted_, so a Delete that follows it does its work again.
int Ci3dObjects::Create() {
    deleted_ = false;
    if (log)
        log->Message("OB3D: Creating Ci3dObjects");
    quadratics = new CiQuadratics;
    quadratics->log = log;
    quadratics->Create();
    metaballs = new CiMetaballs;
    metaballs->log = log;
    metaballs->Create();
    return 1;
}

void Ci3dObjects::Delete() {
    if (deleted_)
        return;
    // Set before the work, so the destructor's Delete after an explicit one returns early.
    deleted_ = true;
    if (log)
        log->Message("OB3D: Deleting Ci3dObjects");
    if (quadratics) {
        quadratics->Delete();
        delete quadratics;
        quadratics = nullptr;
    }
    if (metaballs) {
        metaballs->Delete();
        delete metaballs;
        metaballs = nullptr;
    }
}
