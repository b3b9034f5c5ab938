// The mountain landscape of scene 1: low hills and ridges around open water, carved
// around scene 1's camera path so the flight skims the water with hills on every side.
#pragma once

#include "GeneratedMesh.h"

GeneratedMesh BuildMountainMesh();
