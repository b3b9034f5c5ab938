// The space structure of scene 5: a mirror ball at the hub, two great rings, girders,
// two modules with solar wings and dishes, a deck and rows of lights.
#pragma once

#include "GeneratedMesh.h"

GeneratedMesh BuildSpaceMesh();
