// Builds the three meshes; see DemoMeshes.h.

#include "DemoMeshes.h"

#include "CaveMesh.h"
#include "MountainMesh.h"
#include "SpaceMesh.h"

DemoMeshes BuildDemoMeshes() {
    DemoMeshes meshes;
    meshes.berge = BuildMountainMesh();
    meshes.cave = BuildCaveMesh();
    meshes.space = BuildSpaceMesh();
    return meshes;
}
