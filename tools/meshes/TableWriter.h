// Writes the three generated meshes as one C++ source file that defines the tables
// declared in resources/MeshTables.h. The text is a pure function of the meshes, so a
// rebuild produces the same bytes.
#pragma once

#include <string>

#include "GeneratedMesh.h"

std::string WriteMeshTables(const GeneratedMesh& berge, const GeneratedMesh& cave,
                            const GeneratedMesh& space);
