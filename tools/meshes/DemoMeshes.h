// The three demo meshes built together, as the generator writes them.
#pragma once

#include "GeneratedMesh.h"

struct DemoMeshes {
    GeneratedMesh berge;
    GeneratedMesh cave;
    GeneratedMesh space;
};

DemoMeshes BuildDemoMeshes();
