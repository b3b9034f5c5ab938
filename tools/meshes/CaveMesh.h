// The cave of scene 4: a system of halls and tunnels around the four shots of its camera
// path, with a fallen block, crystals and dripstones as details.
#pragma once

#include "GeneratedMesh.h"

GeneratedMesh BuildCaveMesh();
